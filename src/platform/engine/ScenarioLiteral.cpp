/*
 * Classifies one scenario token as a number, bool, string, null or object reference, and checks
 * whether the result suits a static type. FromToken tries the fixed forms first and leaves numbers
 * to ParseNumber; what remains must parse as a reference. OfParts builds vectors from numbers
 * already read, since a single token cannot hold one. Fits then compares the kind, and for vectors
 * the count, with the wanted type.
 */
#include "platform/engine/ScenarioLiteral.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varn {

// Looks at the first character alone, which commits FromToken to a number: "-x" is reported as a
// bad number and is not tried as a reference. Paths start with a slash and so pass this test by.
bool ScenarioLiteral::StartsLikeNumber(std::string_view text) {
    if (text.empty()) return false;
    char c = text.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

ScenarioLiteral ScenarioLiteral::OfParts(const std::array<double, 4>& parts, int count, std::string written) {
    ScenarioLiteral literal;
    literal.kind = Kind::Vector;
    literal.parts = parts;
    literal.count = count;
    literal.written = std::move(written);
    return literal;
}

// The result is reset first, so after a failure it has the kind Null and just the written text.
// "12" gives an Int that also fills number with 12.0, "1e3" gives a Float of 1000.
bool ScenarioLiteral::ParseNumber(std::string_view text, ScenarioLiteral& out, std::string& error) {
    out = ScenarioLiteral();
    out.written = std::string(text);
    std::string_view digits = text;
    // from_chars does not accept a leading plus; the written text keeps it for messages.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    bool integral = digits.find_first_of(".eE") == std::string_view::npos;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (integral) {
        // Parsing into a wider type lets 2147483648 be read in full and reported as out of range
        // instead of as a bad number.
        long long value = 0;
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && end == last) {
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                error = "the number " + out.written + " is outside the int range";
                return false;
            }
            out.kind = Kind::Int;
            out.intValue = static_cast<int>(value);
            out.number = static_cast<double>(value);
            return true;
        }
        // Numbers too long even for long long arrive here and get the same message.
        if (ec == std::errc::result_out_of_range) {
            error = "the number " + out.written + " is outside the int range";
            return false;
        }
    } else {
        double value = 0.0;
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && end == last && std::isfinite(value)) {
            out.kind = Kind::Float;
            out.number = value;
            return true;
        }
        if (ec == std::errc::result_out_of_range && end == last) {
            error = "the number " + out.written + " is outside the range of a double";
            return false;
        }
    }
    error = "bad number '" + out.written + "'";
    return false;
}

bool ScenarioLiteral::FromToken(const ScenarioToken& token, ScenarioLiteral& out, std::string& error) {
    out = ScenarioLiteral();
    // Quoting the text again makes a message show "12" for the string and 12 for the number.
    out.written = token.quoted ? ScenarioLexer::Quote(token.text) : token.text;
    if (token.quoted) {
        out.kind = Kind::String;
        out.text = token.text;
        return true;
    }
    // The keywords are tested after the quoted case, so "true" in quotes stays a string.
    if (token.text == "true" || token.text == "false") {
        out.kind = Kind::Bool;
        out.boolValue = token.text == "true";
        return true;
    }
    if (token.text == "null") {
        out.kind = Kind::Null;
        return true;
    }
    if (StartsLikeNumber(token.text)) return ParseNumber(token.text, out, error);
    auto reference = std::make_shared<Reference>();
    if (!Reference::Parse(token.text, *reference, error)) return false;
    // A reference may parse and still name something other than an object, such as a plain member
    // value, and that is refused here.
    if (!reference->result.IsObjectLike()) {
        error = "'" + token.text + "' is " + reference->result.Describe() +
                "; a value is a number, true/false, a quoted string, null or an object";
        return false;
    }
    out.kind = Kind::Object;
    out.object = std::move(reference);
    out.written = token.text;
    return true;
}

// An Int fits a float, but a Float does not fit an int, even when written 2.0. Null fits objects
// and components alone, and a colour may leave out its fourth number.
bool ScenarioLiteral::Fits(const RefType& type) const {
    using K = RefType::Kind;
    switch (type.kind) {
        case K::Unknown:
            return true;
        case K::Bool:
            return kind == Kind::Bool;
        case K::Int:
            return kind == Kind::Int;
        case K::Float:
            return IsNumber();
        case K::String:
            return kind == Kind::String;
        case K::Vector:
            return kind == Kind::Vector && count == 3;
        case K::Vector2:
            return kind == Kind::Vector && count == 2;
        case K::Color:
            return kind == Kind::Vector && (count == 3 || count == 4);
        case K::Object:
        case K::Component:
            return kind == Kind::Null || kind == Kind::Object;
        // No literal form describes a list, so nothing fits one.
        case K::ObjectList:
        case K::ComponentList:
            return false;
    }
    return false;
}

const char* ScenarioLiteral::Describe() const {
    switch (kind) {
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a float";
        case Kind::Bool:
            return "a bool";
        case Kind::String:
            return "a string";
        case Kind::Null:
            return "null";
        case Kind::Object:
            return "an object";
        case Kind::Vector:
            return count == 2 ? "two numbers" : count == 3 ? "three numbers" : "four numbers";
    }
    return "a value";
}

}  // namespace varn
