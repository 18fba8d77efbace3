#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Value.h"

namespace varn {

class BindingList;
class Component;
class SceneObject;
struct TypeInfo;

// A named field of a component type, read and written as a Value.
struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    // For Component and ComponentList fields: the type the handles point to.
    const TypeInfo* (*elementType)() = nullptr;
    std::function<Value(const Component&)> get;
    // Returns false when the value has the wrong kind (or the wrong component type), and
    // always for read-only fields.
    std::function<bool(Component&, const Value&)> set;
    bool readOnly = false;
    // Served by a setter (which may clamp or notify) rather than written to the member directly.
    bool viaSetter = false;
};

// A named operation with no argument or one bool, int, float or string argument.
struct OperationInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    std::function<void(Component&, const Value&)> call;
};

// A named event of a component (a button's click, a slider's change): the bindings to named
// operations a scene gives it, which scene files write and read, and the listeners code binds,
// which no file can carry.
struct EventInfo {
    std::string name;
    std::function<const BindingList&(const Component&)> bindings;
    // Adds a binding, checked as BindingList::Add checks it; false when it does not fit.
    std::function<bool(Component&, const ComponentRef&, std::string_view, Value)> bind;
    std::function<std::size_t(const Component&)> listenerCount;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    // Adds a default-constructed component of this type to an object (null for abstract types).
    std::function<Component*(SceneObject&)> add;
    // The class-level instance of the type, where the class keeps one.
    std::function<ComponentRef()> instance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<EventInfo> events;

    const FieldInfo* FindField(std::string_view field) const;
    const EventInfo* FindEvent(std::string_view event) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

// The registry of component types. Each type declares itself once, next to the class, with
// VARN_REGISTER; a type joins the registry when it is first used, and each library's
// registration function (RegisterPhysicsTypes, ...) makes all of its types join at start.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    static void Add(const TypeInfo* type);
};

// Calls an operation by name with a fixed argument. Logs an error naming the type and
// operation when either is unknown or the argument does not fit, and returns false.
bool CallOperation(Component& target, std::string_view operation, const Value& argument = {});

}  // namespace varn
