#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <array>
#include "platform/engine/RefType.h"
#include "platform/engine/Reference.h"
#include "platform/engine/ScenarioLexer.h"

namespace varn {

// A value written in a scenario: a number, true/false, a quoted string, null, a reference to
// an object (for object fields) or two to four numbers (for vectors and colours).
struct ScenarioLiteral {
    enum class Kind { Int, Float, Bool, String, Null, Object, Vector };

    Kind kind = Kind::Null;
    int intValue = 0;
    double number = 0.0;  // Int and Float
    bool boolValue = false;
    std::string text;  // String
    // Vector: the numbers as written, `count` of them.
    std::array<double, 4> parts{};
    int count = 0;
    std::shared_ptr<const Reference> object;
    std::string written;  // as the script wrote it, for messages

    // One token: quoted is a string; true, false and null are themselves; anything that starts
    // like a number must be one; anything else is a reference to an object.
    static bool FromToken(const ScenarioToken& token, ScenarioLiteral& out, std::string& error);
    // A number only (int when written without a point or exponent).
    static bool ParseNumber(std::string_view text, ScenarioLiteral& out, std::string& error);
    static bool StartsLikeNumber(std::string_view text);
    static ScenarioLiteral OfParts(const std::array<double, 4>& parts, int count, std::string written);

    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    // Whether this literal can stand for something of that static type (Unknown takes anything).
    bool Fits(const RefType& type) const;
    // "an int", "a quoted string", ... for messages.
    const char* Describe() const;
};

}  // namespace varn
