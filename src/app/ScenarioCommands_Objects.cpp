/*
 * Parses the scenario commands that act on scene objects: calling an operation, writing a field,
 * moving, activating, and remembering a position under a name. A parser reports a bad line and
 * returns nullptr, or returns a closure that resolves its reference when the step runs and then
 * acts. Call and Set refuse during parsing what the known types already rule out. A reference may
 * not reveal its component type that early, so Call repeats its checks on the resolved component.
 */
#include "app/ObjectField.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// The kinds must be equal, except that an int may stand for a float. A float for an int operation
// is refused, so no fraction is dropped silently.
bool ArgumentFits(ValueKind wanted, const Value& argument) {
    ValueKind given = KindOf(argument);
    return wanted == given || (wanted == ValueKind::Float && given == ValueKind::Int);
}

// An operation's argument as the script wrote it: an int, a float, true/false or a quoted string.
bool ReadArgument(ScenarioLine& line, int i, Value& out) {
    const ScenarioToken& token = line.Arg(i);
    ScenarioLiteral literal;
    std::string error;
    // Keeps bare words away from the default case below, which stores the literal's text as a
    // string. Text therefore has to be quoted, and a misspelt `ture` is an error.
    if (!token.quoted && token.text != "true" && token.text != "false" &&
        !ScenarioLiteral::StartsLikeNumber(token.text)) {
        return line.Fail("argument '" + token.text + "' is not an int, a float, true/false or a quoted string");
    }
    if (!ScenarioLiteral::FromToken(token, literal, error)) return line.Fail(error);
    switch (literal.kind) {
        case ScenarioLiteral::Kind::Int:
            out = literal.intValue;
            break;
        case ScenarioLiteral::Kind::Float:
            // The literal holds a double and the argument a float, so 0.1 becomes the nearest
            // float.
            out = static_cast<float>(literal.number);
            break;
        case ScenarioLiteral::Kind::Bool:
            out = literal.boolValue;
            break;
        default:
            out = literal.text;
            break;
    }
    return true;
}

std::string OperationName(const TypeInfo& type, const OperationInfo& op) {
    return "'" + type.name + "." + op.name + "'";
}

std::string WithArticle(ValueKind kind) {
    return std::string(kind == ValueKind::Int ? "an " : "a ") + ValueKindName(kind);
}

// Returns an empty string when the call is fine. `given` tells whether the script wrote an
// argument; without one, `argument` is only a default Value and its kind is not examined. Call
// uses this both while parsing and when the step runs, so both times give the same wording.
std::string CheckArgument(const TypeInfo& type, const OperationInfo& op, const Value& argument, bool given) {
    if (op.argument == ValueKind::None && given) return OperationName(type, op) + " takes no argument";
    if (op.argument != ValueKind::None && !given) {
        return OperationName(type, op) + " takes " + WithArticle(op.argument) + " argument";
    }
    // After the two tests above, a given argument means the operation does take one, so only the
    // kind is left to compare.
    if (given && !ArgumentFits(op.argument, argument)) {
        return OperationName(type, op) + " takes " + WithArticle(op.argument) + ", not " +
               WithArticle(KindOf(argument));
    }
    return {};
}

// The object field a `set` would end in, when parsing can tell: those that cannot be set are
// refused before anything runs.
const ObjectField* StaticObjectField(const Reference& reference) {
    // The reference must have at least one step, as back() is undefined on an empty list. Set
    // makes sure of this by testing EndsInField before it calls CannotSet.
    RefType owner = reference.OwnerType();
    const std::string& name = reference.steps.back().name;
    if (owner.kind == RefType::Kind::Object) return ObjectField::Find(name);
    // A field declared by the component's type wins over an object field of the same name, and
    // `enabled` is left to the component. If the type is not known yet, the result is nullptr,
    // which means no verdict and not that the field is missing.
    if (owner.kind == RefType::Kind::Component && owner.type != nullptr && owner.type->FindField(name) == nullptr &&
        name != "enabled") {
        return ObjectField::Find(name);
    }
    return nullptr;
}

// Why `set` cannot write the value to the field, as far as parsing can tell; empty when it may.
std::string CannotSet(const Reference& field, const ScenarioLiteral& value) {
    const RefType owner = field.OwnerType();
    const std::string& name = field.steps.back().name;
    // A part of a composite value cannot be written alone. This comes first because the tests
    // below look the name up on objects and components, where the name of a part does not belong.
    if (owner.IsComposite()) return "'" + field.text + "' is part of " + owner.Describe() + ": set the whole of it";
    // An object field without a `set` function can be read but not written.
    if (const ObjectField* objectField = StaticObjectField(field); objectField != nullptr && !objectField->set) {
        return "'" + name + "' cannot be set";
    }
    // Stays null if the owner is not a component of known type or the type declares no such field.
    // Neither counts as a problem here; Assign can still refuse when the step runs.
    const FieldInfo* declared =
        owner.kind == RefType::Kind::Component && owner.type != nullptr ? owner.type->FindField(name) : nullptr;
    if (declared != nullptr && declared->readOnly) return "'" + owner.type->name + "." + name + "' is read-only";
    if (field.result.kind == RefType::Kind::ObjectList || field.result.kind == RefType::Kind::ComponentList) {
        return "'" + field.text + "' is a list; lists cannot be set";
    }
    // Compared last, so a complaint about the value's type appears only for a field that has
    // passed the other tests.
    if (!value.Fits(field.result)) {
        return "'" + field.text + "' is " + field.result.Describe() + ", not " + value.Describe() + " (" +
               value.written + ")";
    }
    return {};
}

}  // namespace

// The target may be a component or a whole object. For an object, the component is looked up by
// the operation's name when the step runs.
StepAction ScenarioCommands::Call(ScenarioLine& line) {
    std::shared_ptr<const Reference> target;
    std::string operation;
    Value argument;
    if (!line.Arity(2, 3) || !line.Object(0, target) || !line.Key(1, operation)) return nullptr;
    bool given = line.Count() == 3;
    if (given && !ReadArgument(line, 2, argument)) return nullptr;
    // Only a target whose component type is already known can be checked now. Any other target
    // passes through to the same checks in the closure.
    if (target->result.kind == RefType::Kind::Component && target->result.type != nullptr) {
        const TypeInfo& type = *target->result.type;
        const OperationInfo* op = type.FindOperation(operation);
        if (op == nullptr) {
            line.Fail("'" + type.name + "' has no operation '" + operation + "'");
            return nullptr;
        }
        std::string wrong = CheckArgument(type, *op, argument, given);
        if (!wrong.empty()) {
            line.Fail(wrong);
            return nullptr;
        }
    }
    return [target, operation, argument, given](ScenarioContext& context) {
        std::string error;
        Resolved resolved;
        if (!context.Resolver().Resolve(*target, resolved, error)) return StepOutcome::Error(error);
        Component* component = resolved.kind == Resolved::Kind::Component ? resolved.component : nullptr;
        // The script named only the object, so a component that has the operation is searched for
        // on it.
        if (resolved.kind == Resolved::Kind::Object && resolved.object != nullptr) {
            component = ReferenceResolver::ComponentWithOperation(*resolved.object, operation);
            if (component == nullptr) {
                return StepOutcome::Error("no component of '" + Resolved::PathOf(*resolved.object) +
                                          "' has an operation '" + operation + "'");
            }
        }
        // Catches targets that resolve to something other than an object or component, and also a
        // component reference that came back null.
        if (component == nullptr) return StepOutcome::Error("'" + target->text + "' is not a component");
        // Looks the operation up on the actual type of the component, which parsing may not have
        // known.
        const OperationInfo* op = component->Type().FindOperation(operation);
        if (op == nullptr) {
            return StepOutcome::Error("'" + component->Type().name + "' has no operation '" + operation + "'");
        }
        std::string wrong = CheckArgument(component->Type(), *op, argument, given);
        if (!wrong.empty()) return StepOutcome::Error(wrong);
        // The argument is passed as the script wrote it: an int given to a float operation is
        // still an int here. With no argument written, it is a default Value.
        CallOperation(*component, operation, argument);
        return StepOutcome::Ok();
    };
}

// Takes a field and then one value, or two to four numbers for a vector or colour.
StepAction ScenarioCommands::Set(ScenarioLine& line) {
    std::shared_ptr<const Reference> field;
    ScenarioLiteral value;
    if (!line.Arity(2, 5) || !line.Field(0, field)) return nullptr;
    if (!field->EndsInField()) {
        line.Fail("'" + field->text + "' does not end in a field (usage: " + line.Usage() + ")");
        return nullptr;
    }
    // The words after the field are the parts: `FIELD 1 0 0 1` has a count of 5 and gives Parts
    // four numbers starting at word 1.
    if (line.Count() > 2) {
        if (!line.Parts(1, line.Count() - 1, value)) return nullptr;
    } else if (!line.Literal(1, value)) {
        return nullptr;
    }
    if (std::string problem = CannotSet(*field, value); !problem.empty()) {
        line.Fail(problem);
        return nullptr;
    }
    return [field, value](ScenarioContext& context) {
        std::string error;
        if (!context.Resolver().Assign(*field, value, error)) return StepOutcome::Error(error);
        return StepOutcome::Ok();
    };
}

// The three numbers are the new position itself, not an offset from the old one.
StepAction ScenarioCommands::Move(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    Vec3 position;
    if (!line.Arity(4) || !line.Object(0, object) || !line.Vector(1, position, "position")) return nullptr;
    return [object, position](ScenarioContext& context) {
        SceneObject* target = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, target, error)) return StepOutcome::Error(error);
        target->GetTransform().SetPosition(position);
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::Activate(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    bool active = false;
    if (!line.Arity(2) || !line.Object(0, object) || !line.Bool(1, active)) return nullptr;
    return [object, active](ScenarioContext& context) {
        SceneObject* target = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, target, error)) return StepOutcome::Error(error);
        target->SetActive(active);
        return StepOutcome::Ok();
    };
}

// Stores where an object is now, so that `expect position OBJ at @NAME` can compare with it later.
StepAction ScenarioCommands::Mark(ScenarioLine& line) {
    std::string name;
    std::shared_ptr<const Reference> object;
    if (!line.Arity(2) || !line.Key(0, name) || !line.Object(1, object)) return nullptr;
    // One leading '@' is dropped, so `mark @spot door` and `mark spot door` both store "spot".
    // ExpectPosition puts the '@' back only in its message.
    if (name.front() == '@') name.erase(0, 1);
    // A lone "@" is empty once the sign is removed.
    if (name.empty()) {
        line.Fail("empty mark name");
        return nullptr;
    }
    // Notes the name while parsing, long before a position exists. It comes after the checks
    // above, so a refused line adds no name.
    line.State().marks.insert(name);
    return [name, object](ScenarioContext& context) {
        SceneObject* target = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, target, error)) return StepOutcome::Error(error);
        // The mark gets the position the object has when this step runs, not when the script was
        // parsed.
        context.SetMark(name, target->GetTransform().Position());
        return StepOutcome::Ok();
    };
}

}  // namespace varn
