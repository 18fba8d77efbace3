#pragma once

#include <string>

#include "app/Comparison.h"
#include "app/RefType.h"
#include "app/Resolved.h"
#include "app/ScenarioLiteral.h"
#include "app/ScenarioStep.h"

namespace varn {

class ReferenceResolver;

// Compares what a reference found with what a script expects: numbers with numbers (floats
// within Comparison::kFloatTolerance), strings with strings, bools with bools, vectors with
// three numbers (each within the tolerance), objects and components with null or an object.
class ValueCheck {
public:
    // What parsing can already reject: a comparison that cannot hold for any scene (a string
    // field against a number, `<` on bools). Empty when the line is fine.
    static std::string CheckStatic(const std::string& what, const RefType& found, Comparison::Op op,
                                   const ScenarioLiteral& expected);
    static StepOutcome Compare(const Resolved& found, Comparison::Op op, const ScenarioLiteral& expected,
                               const ReferenceResolver& resolver);
};

}  // namespace varn
