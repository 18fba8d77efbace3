/*
 * Reads, prints and evaluates the six comparison operators. Numbers and strings share one routine,
 * Ordered, which derives every operator from an equality result and a less-than test.
 */
#include "app/Comparison.h"

#include <cmath>

namespace varn {
namespace {

struct Entry {
    const char* symbol;
    Comparison::Op op;
};
// Parse and Symbol both search this table, so an operator's spelling is kept in one place.
constexpr Entry kOps[] = {{"==", Comparison::Equal},  {"!=", Comparison::NotEqual},
                          {"<", Comparison::Less},    {"<=", Comparison::LessOrEqual},
                          {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual}};

template <class Order>
bool Ordered(bool equal, Order less, Comparison::Op op) {
    switch (op) {
        case Comparison::Equal:
            return equal;
        case Comparison::NotEqual:
            return !equal;
        case Comparison::Less:
            return !equal && less();
        case Comparison::LessOrEqual:
            return equal || less();
        case Comparison::Greater:
            return !equal && !less();
        case Comparison::GreaterOrEqual:
            return equal || !less();
    }
    return false;
}

}  // namespace

bool Comparison::Parse(std::string_view text, Op& op) {
    for (const Entry& entry : kOps) {
        if (text == entry.symbol) {
            op = entry.op;
            return true;
        }
    }
    // The caller's op is left unchanged on failure.
    return false;
}

const char* Comparison::Symbol(Op op) {
    for (const Entry& entry : kOps) {
        if (entry.op == op) return entry.symbol;
    }
    return "?";
}

bool Comparison::Numbers(double found, Op op, double expected, bool exact) {
    bool equal = exact ? found == expected : std::fabs(found - expected) <= kFloatTolerance;
    return Ordered(
        equal, [&] { return found < expected; }, op);
}

bool Comparison::Strings(const std::string& found, Op op, const std::string& expected) {
    // Strings order character by character, so "10" is less than "9".
    return Ordered(
        found == expected, [&] { return found < expected; }, op);
}

}  // namespace varn
