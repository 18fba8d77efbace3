#pragma once

#include <string>
#include <string_view>

namespace varn {

// The CMP of scenario expectations: == != < <= > >=. Floats are equal within kFloatTolerance,
// and the ordering comparisons agree with that: 1.000001 <= 1 holds, 1.000001 > 1 does not.
class Comparison {
public:
    enum Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    static constexpr double kFloatTolerance = 1e-5;

    static bool Parse(std::string_view text, Op& op);
    static const char* Symbol(Op op);
    static bool IsEquality(Op op) { return op == Equal || op == NotEqual; }

    // exact: both sides are ints, so no tolerance applies.
    static bool Numbers(double found, Op op, double expected, bool exact);
    static bool Strings(const std::string& found, Op op, const std::string& expected);
    // For things that are only equal or not (bools, objects): op must be == or !=.
    static bool Equality(bool equal, Op op) { return op == Equal ? equal : !equal; }
};

}  // namespace varn
