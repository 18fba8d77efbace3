/*
 * Keeps the process-wide list of component types and finds their fields, events and operations by
 * name. A type is added once, to a list in joining order and to a map by name. Member lookups
 * start at the given type and follow the base links upward, and CallOperation builds on them to
 * check an argument before invoking the operation. The root of those chains, the description of
 * Component itself, is also built here.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

// A function-local static is built on first call, so types may join during static initialization
// whatever the order of the source files.
std::vector<const TypeInfo*>& Types() {
    static std::vector<const TypeInfo*> types;
    return types;
}

// Types by name, for the lookups scene files, scenarios and game code make by name. A type's
// name is set before it joins and types live as long as the program, so the keys stay valid.
// The first type to join under a name is the one found, as in registration order.
std::unordered_map<std::string_view, const TypeInfo*>& TypesByName() {
    static std::unordered_map<std::string_view, const TypeInfo*> byName;
    return byName;
}

// Only int to float is allowed, never the reverse. The value is not converted here, so the call
// function of a Float operation can receive a Value that holds an int.
bool ArgumentFits(ValueKind wanted, const Value& argument) {
    ValueKind given = KindOf(argument);
    if (wanted == given) return true;
    return wanted == ValueKind::Float && given == ValueKind::Int;
}

}  // namespace

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Object:
            return "object";
        case ValueKind::ObjectList:
            return "object list";
        case ValueKind::Component:
            return "component";
        case ValueKind::ComponentList:
            return "component list";
        case ValueKind::Vector:
            return "vector";
        case ValueKind::Vector2:
            return "vector2";
        case ValueKind::Color:
            return "color";
    }
    // Reached only by a number outside the enum; leaving out a default case lets compilers warn
    // when a new kind has no name.
    return "nothing";
}

// The nearest type wins, so a derived field hides a base field of the same name. The pointer
// refers into the type's vector and would dangle if fields were added later.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const EventInfo* TypeInfo::FindEvent(std::string_view event) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const EventInfo& e : t->events) {
            if (e.name == event) return &e;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == operation) return &op;
        }
    }
    return nullptr;
}

// Compares addresses, not names, so two descriptions sharing a name stay distinct. A type counts
// as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto& byName = TypesByName();
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return Types();
}

void TypeRegistry::Add(const TypeInfo* type) {
    auto& types = Types();
    // Adding the same pointer again does nothing. A different type with a taken name still joins
    // the list, but emplace keeps the first map entry.
    if (std::find(types.begin(), types.end(), type) != types.end()) return;
    types.push_back(type);
    TypesByName().emplace(type->name, type);
}

// The description is built on the first call and never freed, since the registry keeps raw
// pointers to it. Its base stays null, which ends every walk that reaches it.
const TypeInfo& Component::StaticType() {
    static const TypeInfo* info = [] {
        auto* type = new TypeInfo();
        type->name = "Component";
        // Every component can be enabled and disabled by name.
        FieldInfo enabled;
        enabled.name = "enabled";
        enabled.kind = ValueKind::Bool;
        enabled.get = [](const Component& c) { return Value(c.Enabled()); };
        enabled.set = [](Component& c, const Value& v) {
            // Checked first because std::get throws on another alternative; an int 1 is refused
            // rather than read as true.
            if (!std::holds_alternative<bool>(v)) return false;
            c.SetEnabled(std::get<bool>(v));
            return true;
        };
        type->fields.push_back(std::move(enabled));
        TypeRegistry::Add(type);
        return type;
    }();
    return *info;
}

// Looks up through the target's runtime type, so inherited operations are found too. True means
// the operation was invoked, not that it had an effect, as call returns nothing. An omitted
// argument is an empty Value, which fits only operations that take nothing.
bool CallOperation(Component& target, std::string_view operation, const Value& argument) {
    const TypeInfo& type = target.Type();
    const OperationInfo* op = type.FindOperation(operation);
    if (op == nullptr) {
        Log::Error("'" + type.name + "' has no operation '" + std::string(operation) + "'");
        return false;
    }
    if (!ArgumentFits(op->argument, argument)) {
        Log::Error("operation '" + type.name + "." + op->name + "' takes " + ValueKindName(op->argument) + ", not " +
                   ValueKindName(KindOf(argument)));
        return false;
    }
    op->call(target, argument);
    return true;
}

}  // namespace varn
