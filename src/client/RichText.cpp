/*
 * Splits tagged text into plain characters and the runs that say how to draw them. Parse scans for
 * '<' and asks ReadTag whether a tag that applies starts there; if so, Append stores the text
 * before it and ApplyTag updates the stack of open tags. Append takes its size and colour from
 * that stack, falling back to the base values. The runs are in order and cover the plain text
 * without gaps or overlaps, and their offsets count bytes.
 */
#include "client/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace varn {

namespace {
constexpr std::pair<std::string_view, Color> kColorNames[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"navy", {0, 0, 0.5f, 1}},       {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},   {"teal", {0, 0.5f, 0.5f, 1}},
};

// The whole text has to be a number above zero: "12px" fails because parsing stops before the end,
// and a leading space or plus sign fails too.
bool ParsePositiveNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0.0f;
}

// "#RGB"-style short forms are not used by the game; the long forms are.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    // The digits are checked first because the conversion below ignores errors; a bad pair would
    // otherwise quietly become 0.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // Reads two hex digits as one channel: "80" is 128, giving 128 / 255, or about 0.502.
    const auto channel = [&](std::size_t at) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        return static_cast<float>(value) / 255.0f;
    };
    out = Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
    return true;
}
}  // namespace

// The comparison is exact, so "Red" is not found. On failure `out` keeps its value.
bool RichText::NamedColor(std::string_view name, Color& out) {
    for (const auto& [known, color] : kColorNames) {
        if (known == name) {
            out = color;
            return true;
        }
    }
    return false;
}

// Searches from the newest open tag back, so the innermost size wins and bold, italic or colour
// tags in between are skipped.
float RichText::CurrentSize() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->kind == TagKind::Size) return it->size;
    }
    return baseSize_;
}

Color RichText::CurrentColor() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->kind == TagKind::Color) return it->color;
    }
    return baseColor_;
}

// Extends the last run when the style is unchanged, so tags without a visible effect do not split
// the text. "a<b>c</b>" ends as the plain text "ac" with a single run from 0 to 2.
void RichText::Append(std::string_view piece) {
    if (piece.empty()) return;
    const float size = CurrentSize();
    const Color color = CurrentColor();
    if (!runs_.empty() && runs_.back().end == plain_.size() && runs_.back().size == size &&
        runs_.back().color == color) {
        plain_.append(piece);
        runs_.back().end = plain_.size();
        return;
    }
    const std::size_t begin = plain_.size();
    plain_.append(piece);
    runs_.push_back({begin, plain_.size(), size, color});
}

std::size_t RichText::ReadTag(std::string_view text, ParsedTag& out) const {
    const std::size_t close = text.find('>');
    // With no '>' ahead, nothing here can be a tag, and 0 tells Parse to keep the '<' as text.
    if (close == std::string_view::npos) return 0;
    std::string_view body = text.substr(1, close - 1);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    TagKind kind;
    if (name == "size") {
        kind = TagKind::Size;
    } else if (name == "color") {
        kind = TagKind::Color;
    } else if (name == "b") {
        kind = TagKind::Bold;
    } else if (name == "i") {
        kind = TagKind::Italic;
    } else {
        return 0;
    }
    out.closing = closing;
    out.tag = OpenTag{kind, 0.0f, Color()};
    OpenTag& tag = out.tag;
    if (closing) {
        if (equals != std::string_view::npos) return 0;
        // Only checks that a tag of this kind is open; ApplyTag does the removal, after Parse has
        // stored the text that the tag still covers.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->kind == kind) return close + 1;
        }
        return 0;  // a closing tag with nothing open shows as text
    }
    if (kind == TagKind::Size) {
        if (!ParsePositiveNumber(value, tag.size)) return 0;
    } else if (kind == TagKind::Color) {
        std::string_view unquoted = value;
        if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"') {
            unquoted = unquoted.substr(1, unquoted.size() - 2);
        }
        if (!ParseHexColor(unquoted, tag.color) && !NamedColor(unquoted, tag.color)) return 0;
    } else if (equals != std::string_view::npos) {
        return 0;
    }
    // Counts both brackets: in "<size=20>" the '>' is at 8, so the length is 9.
    return close + 1;
}

void RichText::ApplyTag(const ParsedTag& parsed) {
    if (!parsed.closing) {
        open_.push_back(parsed.tag);
        return;
    }
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->kind == parsed.tag.kind) {
            // A reverse iterator's base is one element past the one it refers to, hence the step
            // before converting. Tags opened later stay open, so in "<size=20><color=red></size>"
            // the colour goes on.
            open_.erase(std::next(it).base());
            return;
        }
    }
}

void RichText::Parse(std::string_view text, bool richText, float baseSize, Color baseColor) {
    plain_.clear();
    runs_.clear();
    open_.clear();
    baseSize_ = baseSize;
    baseColor_ = baseColor;
    if (!richText) {
        Append(text);
        return;
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        ParsedTag parsed;
        const std::size_t length = ReadTag(text.substr(i), parsed);
        // Only the '<' is stepped over and `start` stays, so it remains in the pending text and a
        // real tag can still begin inside the failed one, as in "<a <b>".
        if (length == 0) {
            ++i;
            continue;
        }
        // The pending text goes in before the tag takes effect, since it belongs to the style that
        // was current until here.
        Append(text.substr(start, i - start));
        ApplyTag(parsed);
        i += length;
        start = i;
    }
    Append(text.substr(start));
}

}  // namespace varn
