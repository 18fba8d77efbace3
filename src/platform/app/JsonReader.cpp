#include "platform/app/JsonReader.h"

#include <algorithm>

namespace varn {
namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's message without its tag and its own position ("[json.exception.parse_error.101]
// parse error at line 1, column 18: "), cut short: it may quote what was read.
std::string Plain(std::string what) {
    constexpr std::size_t kLongest = 160;
    const std::size_t close = what.find("] ");
    if (close != std::string::npos) what = what.substr(close + 2);
    if (what.starts_with("parse error at line ")) {
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
    }
    if (what.size() > kLongest) what = what.substr(0, kLongest) + "...";
    return what;
}

// The library's own tree builder, with a depth bound and a record of the first fault instead
// of an exception (number overflow is reported as an out_of_range exception otherwise).
class BoundedBuilder : public DomParser {
public:
    static constexpr int kNumberOverflow = 406;

    BoundedBuilder(Json& root, std::size_t maxDepth)
        : DomParser(root, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}

    bool start_object(std::size_t elements) { return Enter() && DomParser::start_object(elements); }
    bool end_object() {
        --depth_;
        return DomParser::end_object();
    }
    bool start_array(std::size_t elements) { return Enter() && DomParser::start_array(elements); }
    bool end_array() {
        --depth_;
        return DomParser::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        if (!failed_) {
            failed_ = true;
            position_ = position;
            // A number out of range is placed where it starts; syntax errors where reading stopped.
            if (error.id == kNumberOverflow) token_ = token;
            what_ = Plain(error.what());
        }
        return false;
    }

    std::size_t Depth() const { return depth_; }
    std::size_t Position() const { return position_; }
    bool Failed() const { return failed_; }
    const std::string& What() const { return what_; }
    const std::string& Token() const { return token_; }
    void NoteTooDeep(std::size_t position) {
        failed_ = true;
        position_ = position;
        what_ = "nested deeper than " + std::to_string(maxDepth_) + " levels (the limit)";
    }
    bool TooDeep() const { return tooDeep_; }

private:
    bool Enter() {
        if (++depth_ > maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    std::size_t position_ = 0;
    bool failed_ = false;
    bool tooDeep_ = false;
    std::string what_;
    std::string token_;
};

// Where the n-th opening bracket beyond the depth bound is: the parser does not report a
// position when a handler stops it, so it is found again in the text.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth) {
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) return i;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

}  // namespace

std::string JsonReader::Failure::Describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

bool JsonReader::Parse(std::string_view text, std::size_t maxDepth, nlohmann::json& out, Failure& failure) {
    out = Json();
    BoundedBuilder builder(out, maxDepth);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (ok && !builder.Failed() && !builder.TooDeep()) return true;
    if (builder.TooDeep()) builder.NoteTooDeep(OffsetOfDepth(text, maxDepth + 1) + 1);
    // Positions count characters read; the fault is the last of them.
    std::size_t at = std::min(builder.Position(), text.size());
    if (at > 0) --at;
    // A bad token (a number out of range, say) is placed where it starts.
    const std::string& token = builder.Token();
    if (!token.empty() && token.size() <= at + 1 && text.substr(at + 1 - token.size(), token.size()) == token) {
        at = at + 1 - token.size();
    }
    const std::string_view before = text.substr(0, at);
    const std::size_t lineStart = before.rfind('\n');
    failure.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    failure.column = static_cast<int>(at - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
    failure.what = builder.What().empty() ? "not valid JSON" : builder.What();
    out = Json();
    return false;
}

}  // namespace varn
