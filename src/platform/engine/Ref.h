#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Handle.h"

namespace varn {

class SceneObject;
class Component;

// A handle to a scene object. It reads as absent (null) once the object has been
// destroyed, so it is safe to keep across frames and scene loads; the zero value is null.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(HandleTable::Id id) : id_(id) {}
    ObjectRef(const SceneObject* object);
    ObjectRef(const SceneObject& object);

    SceneObject* Get() const { return static_cast<SceneObject*>(HandleTable::Resolve(id_.index, id_.serial)); }
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return id_.index == 0; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        // Two handles to destroyed objects are both "null", as every comparison with null is.
        SceneObject* pa = a.Get();
        SceneObject* pb = b.Get();
        return pa == pb;
    }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.Get() == nullptr; }
    HandleTable::Id Id() const { return id_; }

private:
    HandleTable::Id id_{};
};

// Untyped component handle storage shared by every Ref<T>.
class ComponentHandleBase {
public:
    Component* GetComponent() const { return static_cast<Component*>(HandleTable::Resolve(id_.index, id_.serial)); }
    HandleTable::Id Id() const { return id_; }

protected:
    ComponentHandleBase() = default;
    explicit ComponentHandleBase(HandleTable::Id id) : id_(id) {}
    HandleTable::Id id_{};
};

HandleTable::Id ComponentHandleId(const Component* component);

// A handle to a component of type T (or derived). Reads as null once the component or
// its object is destroyed. Use it for class-level instances and for every reference
// that outlives a frame.
template <class T>
class Ref : public ComponentHandleBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* component) : ComponentHandleBase(ComponentHandleId(component)) {}
    Ref(const T& component) : ComponentHandleBase(ComponentHandleId(&component)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : ComponentHandleBase(other.Id()) {}
    static Ref FromId(HandleTable::Id id) {
        Ref ref;
        ref.id_ = id;
        return ref;
    }

    T* Get() const { return static_cast<T*>(GetComponent()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetComponent() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.GetComponent() == b.GetComponent(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.GetComponent() == nullptr; }
};

using ComponentRef = Ref<Component>;

}  // namespace varn
