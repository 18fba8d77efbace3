/*
 * Decides whether what a script reference led to meets the comparison written beside it.
 * CheckStatic has only the declared type and answers with a message, empty when the pairing may
 * hold; Compare has the resolved value and answers with a StepOutcome. Compare sends null and
 * object literals to an identity check and other literals to a check by value type, and both
 * report unlike kinds through Mismatch. Nothing is kept between calls.
 */
#include "app/ValueCheck.h"

#include <cmath>

#include "app/ReferenceResolver.h"

namespace varn {
namespace {

using L = ScenarioLiteral::Kind;

bool IsOrdered(const ScenarioLiteral& literal) {
    return literal.IsNumber() || literal.kind == L::String;
}

StepOutcome Mismatch(const Resolved& found, const ScenarioLiteral& expected) {
    return StepOutcome::Failed("found " + found.Describe() + ", which does not compare with " + expected.Describe());
}

// Compares by identity, not by content. A plain value is refused even against null, and an
// expected object that cannot be resolved gives an Error rather than a failed comparison.
StepOutcome CompareObjects(const Resolved& found, Comparison::Op op, const ScenarioLiteral& expected,
                           const ReferenceResolver& resolver) {
    if (found.kind == Resolved::Kind::Value) return Mismatch(found, expected);
    bool equal = false;
    if (expected.kind == L::Null) {
        equal = found.IsNull();
    } else {
        Resolved target;
        std::string error;
        if (!resolver.Resolve(*expected.object, target, error)) return StepOutcome::Error(error);
        // Two components must be the very same one; two different components on one object are not
        // equal.
        if (found.kind == Resolved::Kind::Component && target.kind == Resolved::Kind::Component) {
            equal = found.component == target.component;
        } else {
            // With an object on at least one side, a component stands for the object it belongs
            // to.
            equal = found.AsObject() == target.AsObject();
        }
    }
    return StepOutcome::Expect(Comparison::Equality(equal, op), found.Describe());
}

StepOutcome CompareValues(const Resolved& found, Comparison::Op op, const ScenarioLiteral& expected) {
    const Value& value = found.value;
    if (expected.IsNumber()) {
        if (const int* i = std::get_if<int>(&value)) {
            // Only an int against a literal written as an int is compared exactly; an int against
            // a fractional literal, and any float below, is not.
            bool exact = expected.kind == L::Int;
            return StepOutcome::Expect(Comparison::Numbers(*i, op, expected.number, exact), found.Describe());
        }
        if (const float* f = std::get_if<float>(&value)) {
            return StepOutcome::Expect(Comparison::Numbers(*f, op, expected.number, false), found.Describe());
        }
    } else if (expected.kind == L::Bool) {
        if (const bool* b = std::get_if<bool>(&value)) {
            return StepOutcome::Expect(Comparison::Equality(*b == expected.boolValue, op), found.Describe());
        }
    } else if (expected.kind == L::String) {
        if (const std::string* s = std::get_if<std::string>(&value)) {
            return StepOutcome::Expect(Comparison::Strings(*s, op, expected.text), found.Describe());
        }
    } else if (expected.kind == L::Vector) {
        std::array<float, 4> parts{};
        // count is how many numbers the found value has, which bounds the loop below.
        int count = Resolved::Parts(value, parts);
        // A colour written with three numbers is opaque.
        bool opaqueColour = std::holds_alternative<Color>(value) && expected.count == 3;
        if (count == expected.count || opaqueColour) {
            bool equal = true;
            for (int i = 0; i < count; ++i) {
                // A missing fourth number counts as 1.0: a colour of 1, 0, 0, 0.5 against a
                // script's 1, 0, 0 differs in the last part by 0.5 and is not equal.
                double wanted = i < expected.count ? expected.parts[static_cast<std::size_t>(i)] : 1.0;
                equal = equal && std::fabs(parts[static_cast<std::size_t>(i)] - wanted) <= Comparison::kFloatTolerance;
            }
            return StepOutcome::Expect(Comparison::Equality(equal, op), found.Describe());
        }
    }
    // Reached when the literal's kind has no matching type in the value, or the vector sizes
    // differ.
    return Mismatch(found, expected);
}

}  // namespace

std::string ValueCheck::CheckStatic(const std::string& what, const RefType& found, Comparison::Op op,
                                    const ScenarioLiteral& expected) {
    using K = RefType::Kind;
    // Ordering is refused first, whatever the type of the reference: `<` against a bool, vector,
    // null or object literal never gets to the switch.
    if (!Comparison::IsEquality(op) && !IsOrdered(expected)) {
        return std::string("only == and != compare with ") + expected.Describe() + " (" + expected.written + ")";
    }
    if (found.kind == K::ObjectList || found.kind == K::ComponentList) {
        return "'" + what + "' is a list: compare its count or an entry";
    }
    // A type unknown at parse time passes here and is judged by Compare on the real value; other
    // kinds without a case of their own are refused.
    bool fits = found.kind == K::Unknown;
    switch (found.kind) {
        case K::Bool:
            fits = expected.kind == L::Bool;
            break;
        case K::Int:
        case K::Float:
            fits = expected.IsNumber();
            break;
        case K::String:
            fits = expected.kind == L::String;
            break;
        case K::Vector:
        case K::Vector2:
        case K::Color:
            fits = expected.Fits(found);
            break;
        case K::Object:
        case K::Component:
            fits = expected.kind == L::Null || expected.kind == L::Object;
            break;
        default:
            break;
    }
    if (fits) return {};
    return "'" + what + "' is " + found.Describe() + " and cannot compare with " + expected.Describe() + " (" +
           expected.written + ")";
}

StepOutcome ValueCheck::Compare(const Resolved& found, Comparison::Op op, const ScenarioLiteral& expected,
                                const ReferenceResolver& resolver) {
    if (expected.kind == L::Null || expected.kind == L::Object) return CompareObjects(found, op, expected, resolver);
    if (found.kind != Resolved::Kind::Value) return Mismatch(found, expected);
    return CompareValues(found, op, expected);
}

}  // namespace varn
