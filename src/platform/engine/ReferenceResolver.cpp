/*
 * Turns a parsed Reference into a live object, component or plain value, and writes literals into
 * the fields that references end in. Reading finds the base in the scene and then applies the
 * steps from left to right, the result of one step being the owner that the next works on.
 * Assignment resolves everything but the last step, converts the literal to the field's kind and
 * hands it to the field's setter. A TypeOn base and an object literal both start a resolution of
 * their own, so the methods recurse into each other. Failure travels as false plus a message in
 * `error`, and results count only after true.
 */
#include "platform/engine/ReferenceResolver.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectField.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Unknown ends as ValueKind::None, a kind that ToValue has no conversion for, so an object field
// of unknown kind refuses a literal with a message.
ValueKind ValueKindOf(RefType::Kind kind) {
    switch (kind) {
        case RefType::Kind::Bool:
            return ValueKind::Bool;
        case RefType::Kind::Int:
            return ValueKind::Int;
        case RefType::Kind::Float:
            return ValueKind::Float;
        case RefType::Kind::String:
            return ValueKind::String;
        case RefType::Kind::Vector:
            return ValueKind::Vector;
        case RefType::Kind::Vector2:
            return ValueKind::Vector2;
        case RefType::Kind::Color:
            return ValueKind::Color;
        case RefType::Kind::Object:
            return ValueKind::Object;
        case RefType::Kind::Component:
            return ValueKind::Component;
        case RefType::Kind::ObjectList:
            return ValueKind::ObjectList;
        case RefType::Kind::ComponentList:
            return ValueKind::ComponentList;
        case RefType::Kind::Unknown:
            break;
    }
    return ValueKind::None;
}

// Gives 0 for a value that is no list as well as for an empty list; callers that must tell the two
// apart ask IsList first.
std::size_t ListSize(const Value& value) {
    if (auto* objects = std::get_if<std::vector<ObjectRef>>(&value)) return objects->size();
    if (auto* components = std::get_if<std::vector<ComponentRef>>(&value)) return components->size();
    return 0;
}

bool IsList(const Value& value) {
    return std::holds_alternative<std::vector<ObjectRef>>(value) ||
           std::holds_alternative<std::vector<ComponentRef>>(value);
}

// The caller must have checked that `value` is a list and that `index` is below ListSize: the
// element access is unchecked, and std::get throws on a value of another kind. An entry whose
// Get() is null is passed on as it is, for the following step to report.
Resolved ListEntry(const Value& value, std::size_t index) {
    if (auto* objects = std::get_if<std::vector<ObjectRef>>(&value)) return Resolved::OfObject((*objects)[index].Get());
    const auto& components = std::get<std::vector<ComponentRef>>(value);
    return Resolved::OfComponent(components[index].Get());
}

// Parts the literal leaves out become 0, except a colour's fourth, which becomes 1: parts 0.2,
// 0.4, 0.6 with a count of 3 give Color(0.2, 0.4, 0.6, 1). A kind other than Vector2 or Color is
// built as a Vec3, so callers must pass one of the three composite kinds.
Value CompositeValue(const ScenarioLiteral& literal, ValueKind kind) {
    auto part = [&](int i, float absent) {
        return i < literal.count ? static_cast<float>(literal.parts[static_cast<std::size_t>(i)]) : absent;
    };
    if (kind == ValueKind::Vector2) return Vec2(part(0, 0), part(1, 0));
    if (kind == ValueKind::Color) return Color(part(0, 0), part(1, 0), part(2, 0), part(3, 1));
    return Vec3(part(0, 0), part(1, 0), part(2, 0));
}

std::string KindName(const Resolved& value) {
    if (value.kind == Resolved::Kind::Object) return "an object";
    if (value.kind == Resolved::Kind::Component) return "a component";
    return std::string("a ") + ValueKindName(KindOf(value.value));
}

}  // namespace

// The first component that declares the field wins, disabled ones included, while those waiting
// for destruction are passed over. `info` is written on a hit and left alone otherwise, so read it
// only after a non-null return.
Component* ReferenceResolver::ComponentWithField(const SceneObject& object, std::string_view field,
                                                 const FieldInfo** info) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component == nullptr || component->IsDestroyRequested()) continue;
        if (const FieldInfo* found = component->Type().FindField(field)) {
            if (info != nullptr) *info = found;
            return component;
        }
    }
    return nullptr;
}

// Follows the same rules as ComponentWithField: component order decides, and a component about to
// be destroyed does not count.
Component* ReferenceResolver::ComponentWithOperation(const SceneObject& object, std::string_view operation) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component == nullptr || component->IsDestroyRequested()) continue;
        if (component->Type().FindOperation(operation) != nullptr) return component;
    }
    return nullptr;
}

SceneObject* ReferenceResolver::FindObjectByName(std::string_view name) const {
    SceneObject* found = nullptr;
    // Returning false ends the visit, which keeps a later object of the same name from replacing
    // the first one found.
    auto byName = [&](SceneObject& object) {
        if (object.Name() == name && !object.IsDestroyRequested()) found = &object;
        return found == nullptr;
    };
    engine_.VisitObjects(false, byName);
    // The wider visit runs only after the first found nothing, so an inactive object cannot win
    // over an active one that comes later in the scene.
    if (found == nullptr) engine_.VisitObjects(true, byName);
    return found;
}

// One pass is enough here: an active root is returned at once, and the first inactive one is kept
// as a fallback. With an inactive root `Level` followed by an active root `Level`, the second is
// returned.
SceneObject* ReferenceResolver::FindRoot(std::string_view name) const {
    SceneObject* inactive = nullptr;
    for (SceneObject* root : engine_.Roots()) {
        if (root->Name() != name || root->IsDestroyRequested()) continue;
        if (root->ActiveInHierarchy()) return root;
        if (inactive == nullptr) inactive = root;
    }
    return inactive;
}

// IsA is used instead of comparing types for equality, so a component of a derived type can answer
// for its base. The `found == nullptr` tests stop both the component loop and the visit at the
// first match.
Component* ReferenceResolver::FindComponentOfType(const TypeInfo& type) const {
    Component* found = nullptr;
    engine_.VisitObjects(false, [&](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount() && found == nullptr; ++i) {
            Component* component = object.ComponentAt(i);
            if (component->IsActiveAndEnabled() && component->Type().IsA(type)) found = component;
        }
        return found == nullptr;
    });
    return found;
}

// Fills `out` with what the reference's first part stands for, before any step. Parsing has to
// have set what each base kind needs: a non-empty `path` for Path, and both `type` and `on` for
// TypeOn, since these are used without a test.
bool ReferenceResolver::ResolveBase(const Reference& reference, Resolved& out, std::string& error) const {
    switch (reference.base) {
        case Reference::Base::Name:
            if (reference.type != nullptr) {
                Component* component = nullptr;
                // A type may have no instance function, and one that has it may yield null; both
                // cases fall through to the scene search. An instance that is found is taken even
                // when disabled, because the enabled test is part of the search alone.
                if (reference.type->instance) component = reference.type->instance().Get();
                if (component == nullptr) component = FindComponentOfType(*reference.type);
                if (component == nullptr) {
                    error = "no active " + reference.type->name + " in the scene";
                    return false;
                }
                out = Resolved::OfComponent(component);
                return true;
            }
            out = Resolved::OfObject(FindObjectByName(reference.name));
            if (out.object == nullptr) {
                error = "no object named " + Quoted(reference.name);
                return false;
            }
            return true;
        case Reference::Base::Path: {
            SceneObject* object = FindRoot(reference.path.front());
            // Grows with each child found, so an error names the last object reached: for `/A/B/C`
            // with no C under B the message is "'/A/B' has no child named 'C'".
            std::string walked = "/" + reference.path.front();
            if (object == nullptr) {
                error = "no scene root named " + Quoted(reference.path.front()) + " (looking for " +
                        Quoted(reference.Prefix(0)) + ")";
                return false;
            }
            for (std::size_t i = 1; i < reference.path.size(); ++i) {
                SceneObject* child = object->FindChild(reference.path[i]);
                if (child == nullptr) {
                    error = Quoted(walked) + " has no child named " + Quoted(reference.path[i]);
                    return false;
                }
                object = child;
                walked += "/" + reference.path[i];
            }
            out = Resolved::OfObject(object);
            return true;
        }
        case Reference::Base::TypeOn: {
            SceneObject* object = nullptr;
            // Resolves the part after `@` in full first, its own steps included. If that yields a
            // component, its object is searched; a null or a plain value ends here with
            // ResolveObject's message.
            if (!ResolveObject(*reference.on, object, error)) return false;
            Component* component = object->GetComponent(*reference.type);
            if (component == nullptr) {
                error = Quoted(Resolved::PathOf(*object)) + " has no " + reference.type->name + " (for " +
                        Quoted(reference.Prefix(0)) + ")";
                return false;
            }
            out = Resolved::OfComponent(component);
            return true;
        }
    }
    return false;
}

// Applies the first `stepCount` steps, which must not exceed steps.size(). `out` is overwritten as
// the walk goes on, so after a failure it can hold the result of an earlier step.
bool ReferenceResolver::ResolveUpTo(const Reference& reference, std::size_t stepCount, Resolved& out,
                                    std::string& error) const {
    if (!ResolveBase(reference, out, error)) return false;
    for (std::size_t i = 0; i < stepCount; ++i) {
        if (!ApplyStep(reference, i, out, error)) return false;
    }
    return true;
}

// A last step that yields null still counts as resolved, because null is tested before a step and
// not after it. Callers that need something to work on must test for it, as ResolveObject and
// Assign do.
bool ReferenceResolver::Resolve(const Reference& reference, Resolved& out, std::string& error) const {
    return ResolveUpTo(reference, reference.steps.size(), out, error);
}

bool ReferenceResolver::ResolveObject(const Reference& reference, SceneObject*& out, std::string& error) const {
    Resolved resolved;
    if (!Resolve(reference, resolved, error)) return false;
    // A plain value is refused before AsObject is asked, so that a null afterwards means a missing
    // object and gets the "is null" message.
    if (resolved.kind == Resolved::Kind::Value) {
        error = Quoted(reference.text) + " is " + KindName(resolved) + ", not an object";
        return false;
    }
    out = resolved.AsObject();
    if (out == nullptr) {
        error = Quoted(reference.text) + " is null";
        return false;
    }
    return true;
}

// `current` is the owner on entry and the step's result on success; a failing step leaves it
// unchanged.
bool ReferenceResolver::ApplyStep(const Reference& reference, std::size_t step, Resolved& current,
                                  std::string& error) const {
    // The text up to but not including this step, so messages blame what stands to its left: for
    // step 1 of `A.list[3]` this is `A.list`.
    std::string_view owned = reference.Prefix(step);
    if (current.IsNull()) {
        error = Quoted(owned) + " is null";
        return false;
    }
    const RefStep& s = reference.steps[step];
    switch (s.kind) {
        case RefStep::Kind::Field:
            // `current` is passed both as owner and as output. ReadField therefore has to finish
            // computing the new value before it assigns `out`, and must not look at `owner` after
            // that.
            return ReadField(current, owned, s.name, current, error);
        case RefStep::Kind::Index: {
            if (current.kind != Resolved::Kind::Value || !IsList(current.value)) {
                error = Quoted(owned) + " is " + KindName(current) + ", not a list";
                return false;
            }
            std::size_t size = ListSize(current.value);
            // The cast also catches a negative index, as -1 becomes a huge unsigned number. With 3
            // entries, 0 to 2 pass.
            if (static_cast<std::size_t>(s.index) >= size) {
                error = Quoted(owned) + " has " + std::to_string(size) + " entries: [" + std::to_string(s.index) +
                        "] is out of range";
                return false;
            }
            // ListEntry returns a new Resolved before the assignment replaces the list it was read
            // from.
            current = ListEntry(current.value, static_cast<std::size_t>(s.index));
            return true;
        }
        case RefStep::Kind::Child: {
            SceneObject* object = current.AsObject();
            // Null was ruled out above, so no object here means that `current` is a plain value. A
            // component gets past this test and its object's children are used.
            if (object == nullptr) {
                error = Quoted(owned) + " is " + KindName(current) + ", not an object";
                return false;
            }
            SceneObject* child = object->Child(s.index);
            if (child == nullptr) {
                error = Quoted(owned) + " has " + std::to_string(object->ChildCount()) +
                        " children: there is no :" + std::to_string(s.index);
                return false;
            }
            current = Resolved::OfObject(child);
            return true;
        }
    }
    return false;
}

bool ReferenceResolver::ReadField(const Resolved& owner, std::string_view owned, std::string_view name, Resolved& out,
                                  std::string& error) const {
    if (owner.kind == Resolved::Kind::Component) {
        Component& component = *owner.component;
        if (const FieldInfo* field = component.Type().FindField(name)) {
            out = Resolved::OfValue(field->get(component));
            return true;
        }
        if (name == "enabled") {
            out = Resolved::OfValue(Value(component.Enabled()));
            return true;
        }
        if (const ObjectField* objectField = ObjectField::Find(name)) {
            out = Resolved::OfValue(objectField->get(component.Object()));
            return true;
        }
        error = Quoted(owned) + " (a " + component.Type().name + ") has no field " + Quoted(name);
        return false;
    }
    if (owner.kind == Resolved::Kind::Object) {
        if (const ObjectField* objectField = ObjectField::Find(name)) {
            out = Resolved::OfValue(objectField->get(*owner.object));
            return true;
        }
        const FieldInfo* field = nullptr;
        if (Component* component = ComponentWithField(*owner.object, name, &field)) {
            out = Resolved::OfValue(field->get(*component));
            return true;
        }
        error = "no component of " + Quoted(Resolved::PathOf(*owner.object)) + " has a field " + Quoted(name) +
                " (an object's own fields: " + ObjectField::Names() + ")";
        return false;
    }
    std::array<float, 4> parts{};
    if (int count = Resolved::Parts(owner.value, parts); count > 0) {
        std::string_view names = RefType::OfField(KindOf(owner.value), nullptr).PartNames();
        // A part's position in the names is its index in `parts`: with names `xyz`, `y` is found
        // at 1 and reads parts[1]. The length test keeps front() off an empty name and stops `yz`
        // from being taken for `y`.
        std::size_t part = name.size() == 1 ? names.find(name.front()) : std::string_view::npos;
        if (part != std::string_view::npos) {
            out = Resolved::OfValue(Value(parts[part]));
            return true;
        }
    } else if (IsList(owner.value) && name == "count") {
        out = Resolved::OfValue(Value(static_cast<int>(ListSize(owner.value))));
        return true;
    }
    error = Quoted(owned) + " is " + KindName(owner) + ": it has no field " + Quoted(name);
    return false;
}

// `out` must come in as a fresh, empty Value. A literal that does not fit leaves its case without
// writing, and the check at the end recognises the mismatch by `out` still being None; an old
// value left in it would pass for a successful conversion.
bool ReferenceResolver::ToValue(const ScenarioLiteral& literal, ValueKind kind, Value& out, std::string& error) const {
    using L = ScenarioLiteral::Kind;
    switch (kind) {
        case ValueKind::Bool:
            if (literal.kind == L::Bool) out = literal.boolValue;
            break;
        case ValueKind::Int:
            // An int field needs an Int literal, so 2.5 is refused and not rounded, while a float
            // field accepts whatever IsNumber does.
            if (literal.kind == L::Int) out = literal.intValue;
            break;
        case ValueKind::Float:
            if (literal.IsNumber()) out = static_cast<float>(literal.number);
            break;
        case ValueKind::String:
            if (literal.kind == L::String) out = literal.text;
            break;
        case ValueKind::Vector:
        case ValueKind::Vector2:
        case ValueKind::Color:
            if (literal.Fits(RefType::OfField(kind, nullptr))) out = CompositeValue(literal, kind);
            break;
        case ValueKind::Object:
        case ValueKind::Component: {
            // Null clears the reference: the field receives an empty ObjectRef or ComponentRef.
            if (literal.kind == L::Null) {
                out = kind == ValueKind::Object ? Value(ObjectRef()) : Value(ComponentRef());
                return true;
            }
            if (literal.kind != L::Object) break;
            Resolved target;
            if (!Resolve(*literal.object, target, error)) return false;
            if (kind == ValueKind::Object) {
                // A component is accepted for an object field and stands for its object. The other
                // way round does not work: a component field refuses an object, even one that
                // carries a fitting component.
                SceneObject* object = target.AsObject();
                if (object == nullptr) {
                    error = Quoted(literal.written) + " is not an object";
                    return false;
                }
                out = ObjectRef(object);
            } else {
                if (target.kind != Resolved::Kind::Component) {
                    error = Quoted(literal.written) + " is not a component; name one with TYPE@OBJ";
                    return false;
                }
                // The component's type is not compared with the field's here. For reflected fields
                // ValueCodec::FromValue does that with a dynamic_cast, and a wrong type surfaces
                // in AssignField as "does not take".
                out = ComponentRef(target.component);
            }
            return true;
        }
        // List kinds end here too, so a list field cannot be assigned from a literal.
        default:
            break;
    }
    if (KindOf(out) == ValueKind::None) {
        error = std::string("the field holds ") + ValueKindName(kind) + ", not " + literal.Describe() + " (" +
                literal.written + ")";
        return false;
    }
    return true;
}

bool ReferenceResolver::AssignField(const Resolved& owner, std::string_view owned, std::string_view name,
                                    const ScenarioLiteral& literal, std::string& error) const {
    std::string target = std::string(owned) + "." + std::string(name);
    auto setObjectField = [&](SceneObject& object, const ObjectField& field) {
        if (field.set == nullptr) {
            error = Quoted(target) + " cannot be set";
            return false;
        }
        Value value;
        if (!ToValue(literal, ValueKindOf(field.kind), value, error)) return false;
        // Tested after ToValue, which has by then matched the literal to the field's kind. Layer
        // 31 passes; 32 and -1 are refused before the setter runs.
        if (field.name == std::string_view("layer") && (literal.intValue < 0 || literal.intValue > 31)) {
            error = "layer " + std::to_string(literal.intValue) + " is outside 0..31";
            return false;
        }
        field.set(object, value);
        return true;
    };
    auto setComponentField = [&](Component& component, const FieldInfo& field) {
        // Read-only properties also carry a setter that returns false; testing the flag first
        // gives the clearer message and skips converting the literal, which could fail with an
        // unrelated error.
        if (field.readOnly) {
            error = "'" + component.Type().name + "." + field.name + "' is read-only";
            return false;
        }
        Value value;
        if (!ToValue(literal, field.kind, value, error)) return false;
        // A literal of the right kind can still be refused here, when the setter cannot convert
        // the value to the member's C++ type.
        if (!field.set || !field.set(component, value)) {
            error = Quoted(target) + " does not take " + literal.written;
            return false;
        }
        return true;
    };
    if (owner.kind == Resolved::Kind::Component) {
        Component& component = *owner.component;
        if (const FieldInfo* field = component.Type().FindField(name)) return setComponentField(component, *field);
        // `enabled` is no declared field and has no FieldInfo, so the literal's kind is checked by
        // hand instead of through ToValue.
        if (name == "enabled") {
            if (literal.kind != ScenarioLiteral::Kind::Bool) {
                error = Quoted(target) + " takes true or false";
                return false;
            }
            component.SetEnabled(literal.boolValue);
            return true;
        }
        if (const ObjectField* objectField = ObjectField::Find(name)) {
            return setObjectField(component.Object(), *objectField);
        }
        error = Quoted(owned) + " (a " + component.Type().name + ") has no field " + Quoted(name);
        return false;
    }
    if (owner.kind == Resolved::Kind::Object) {
        if (const ObjectField* objectField = ObjectField::Find(name))
            return setObjectField(*owner.object, *objectField);
        const FieldInfo* field = nullptr;
        if (Component* component = ComponentWithField(*owner.object, name, &field)) {
            return setComponentField(*component, *field);
        }
        error = "no component of " + Quoted(Resolved::PathOf(*owner.object)) + " has a field " + Quoted(name);
        return false;
    }
    // The owner is a plain value, a copy read from its field, so changing one part would not reach
    // the component. A vector has to be assigned whole: `A.position`, not `A.position.x`.
    error = Quoted(target) + " is part of " + KindName(owner) + " and cannot be set on its own";
    return false;
}

bool ReferenceResolver::Assign(const Reference& reference, const ScenarioLiteral& value, std::string& error) const {
    if (!reference.EndsInField()) {
        error = Quoted(reference.text) + " does not end in a field";
        return false;
    }
    // Cannot wrap below zero, since EndsInField has shown that there is at least one step. For
    // `Door.speed` this is 0, and the owner is the base `Door` itself.
    std::size_t ownerSteps = reference.steps.size() - 1;
    Resolved owner;
    if (!ResolveUpTo(reference, ownerSteps, owner, error)) return false;
    std::string_view owned = reference.Prefix(ownerSteps);
    // ResolveUpTo tests for null before each step but not after the last, and AssignField
    // dereferences the owner, so the test is needed once more here.
    if (owner.IsNull()) {
        error = Quoted(owned) + " is null";
        return false;
    }
    return AssignField(owner, owned, reference.steps.back().name, value, error);
}

}  // namespace varn
