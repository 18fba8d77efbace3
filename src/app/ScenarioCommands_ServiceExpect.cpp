/*
 * Parses the checks on label texts, animator parameters and states, audio playback and journal
 * counts. A bad line gives nullptr, a good one a closure that reads the live value when the step
 * runs. The checks on a component go through ComponentOn, so an unresolved object or a missing
 * component ends in an Error, while a value that is there but differs is a failed expectation.
 */
#include <climits>

#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "app/ValueCheck.h"
#include "platform/animation/Animator.h"
#include "platform/app/Journal.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

// The component of type T on the object a reference stands for, or an error naming both.
template <class T>
T* ComponentOn(ScenarioContext& context, const Reference& reference, const char* typeName, std::string& error) {
    SceneObject* object = nullptr;
    if (!context.Resolver().ResolveObject(reference, object, error)) return nullptr;
    T* component = object->GetComponent<T>();
    // A null component with a resolved object is the second way to return nullptr, and it needs
    // its own message. The type's name is passed in because C++ offers no readable name for T.
    if (component == nullptr) error = "'" + Resolved::PathOf(*object) + "' has no " + typeName;
    return component;
}

}  // namespace

StepAction ScenarioCommands::ExpectText(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    Comparison::Op op{};
    std::string text;
    if (!line.Arity(3) || !line.Object(0, object) || !line.Compare(1, op) || !line.Text(2, text)) return nullptr;
    return [object, op, text](ScenarioContext& context) {
        std::string error;
        Text* label = ComponentOn<Text>(context, *object, "Text", error);
        if (label == nullptr) return StepOutcome::Error(error);
        // The found text is quoted so that spaces at its ends and an empty label show up in the
        // message.
        return StepOutcome::Expect(Comparison::Strings(label->text, op, text), ScenarioLexer::Quote(label->text));
    };
}

StepAction ScenarioCommands::ExpectParam(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    std::string name;
    Comparison::Op op{};
    ScenarioLiteral expected;
    if (!line.Arity(4) || !line.Object(0, object) || !line.Text(1, name) || !line.Compare(2, op) ||
        !line.Literal(3, expected)) {
        return nullptr;
    }
    // The animator is not resolved during parsing, so the parameter's own kind is unknown. Only
    // literals that no parameter could match, such as a string, are refused here.
    if (!expected.IsNumber() && expected.kind != ScenarioLiteral::Kind::Bool) {
        line.Fail("an animator parameter is a number or true/false, not " + expected.written);
        return nullptr;
    }
    // True and false have no order, so an operator such as < is refused before the script runs.
    if (expected.kind == ScenarioLiteral::Kind::Bool && !Comparison::IsEquality(op)) {
        line.Fail("only == and != compare with true/false");
        return nullptr;
    }
    return [object, name, op, expected](ScenarioContext& context) {
        std::string error;
        Animator* animator = ComponentOn<Animator>(context, *object, "Animator", error);
        if (animator == nullptr) return StepOutcome::Error(error);
        std::optional<Value> value = animator->GetParameterValue(name);
        // A missing parameter is a failed check, unlike a missing Animator, which is an Error.
        if (!value) return StepOutcome::Failed("found no parameter \"" + name + "\"");
        return ValueCheck::Compare(Resolved::OfValue(*value), op, expected, context.Resolver());
    };
}

// Accepts the current state and also the one being faded to. While "Idle" fades to "Run", both
// names pass; once no next state is reported, only the current one does.
StepAction ScenarioCommands::ExpectState(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    std::string name;
    if (!line.Arity(2) || !line.Object(0, object) || !line.Text(1, name)) return nullptr;
    return [object, name](ScenarioContext& context) {
        std::string error;
        Animator* animator = ComponentOn<Animator>(context, *object, "Animator", error);
        if (animator == nullptr) return StepOutcome::Error(error);
        const std::string& current = animator->CurrentStateName(0);
        const std::string& next = animator->NextStateName(0);
        std::string found = ScenarioLexer::Quote(current);
        if (!next.empty()) found += " fading to " + ScenarioLexer::Quote(next);
        // Without the test for an empty `next`, an empty expected name would match the mere
        // absence of a fade.
        return StepOutcome::Expect(current == name || (!next.empty() && next == name), found);
    };
}

StepAction ScenarioCommands::ExpectJournal(ScenarioLine& line) {
    std::string prefix;
    Comparison::Op op{};
    int count = 0;
    // The count must lie between 0 and INT_MAX, so a negative one is refused while parsing.
    if (!line.Arity(3) || !line.Text(0, prefix) || !line.Compare(1, op) || !line.Int(2, count, 0, INT_MAX, "count")) {
        return nullptr;
    }
    return [prefix, op, count](ScenarioContext&) {
        std::size_t found = Journal::Count(prefix);
        // A double holds any int exactly, so converting the count loses nothing in the comparison.
        return StepOutcome::Expect(Comparison::Numbers(static_cast<double>(found), op, count, true),
                                   std::to_string(found));
    };
}

// Compares the flag as it stands at this step, so `false` passes both for a source that has
// stopped and for one that has not been started.
StepAction ScenarioCommands::ExpectPlaying(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    bool expected = false;
    if (!line.Arity(2) || !line.Object(0, object) || !line.Bool(1, expected)) return nullptr;
    return [object, expected](ScenarioContext& context) {
        std::string error;
        AudioSource* source = ComponentOn<AudioSource>(context, *object, "AudioSource", error);
        if (source == nullptr) return StepOutcome::Error(error);
        return StepOutcome::Expect(source->isPlaying == expected, source->isPlaying ? "true" : "false");
    };
}

}  // namespace varn
