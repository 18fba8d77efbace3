#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace varn {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct TypeInfo;

// Declares the reflection hooks of a component class; put it first in the class body
// and register the type with VARN_REGISTER in the class's source.
#define VARN_COMPONENT(Class)                       \
public:                                             \
    static const ::varn::TypeInfo& StaticType();    \
    const ::varn::TypeInfo& Type() const override { \
        return Class::StaticType();                 \
    }                                               \
                                                    \
public:

// The base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it (all on the main thread):
//  - OnCreate: once, the first time the object is active in the hierarchy (at scene
//    load, at instantiation, or at the first activation of an object that starts
//    inactive), whether or not the component is enabled.
//  - OnEnable: right after OnCreate when enabled, and every time the component is
//    enabled while its object is active in the hierarchy, or its object becomes active
//    in the hierarchy while the component is enabled. Within one activation, objects are
//    visited parent first, and each component gets OnCreate then OnEnable before the
//    next component of the object is visited.
//  - OnStart: once, at the start of the next frame's update phase, before the first
//    PhysicsUpdate or Update; for a loaded scene after every object of it was created
//    and enabled. A component that is disabled then waits until it is enabled.
//  - PhysicsUpdate (each fixed step), Update (each frame), LateUpdate (after all
//    Updates, delayed calls and sequences): only while active and enabled and started.
//  - OnDisable: when the component is disabled or its object stops being active in the
//    hierarchy (parent first), and before OnDestroy when it was enabled.
//  - OnDestroy: once, at the end of the frame in which destruction was asked (after the
//    delay when one was given), only for components that had been created.
//
// Callbacks may activate, deactivate, create and destroy anything, themselves
// included: destruction is always deferred to the end of the frame, and activation
// changes made during a callback take effect at once but every later callback of the
// same pass re-checks the state it is about to announce. Nothing is freed before the
// end of the frame, so a pointer taken during a callback stays valid until then (but
// keep handles, not pointers, across frames).
//
// Override the hooks in the public section of the derived class: the engine detects
// which per-frame hooks a type overrides and only calls those.
class Component {
public:
    Component() = default;
    // Copies of components carry only their data, never their place in a scene.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Ref<Component> Self() const { return Ref<Component>(this); }
    HandleTable::Id HandleId() const { return handle_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return notifiedEnabled_; }
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Whether the type overrides any of the contact hooks below (the physics service calls
    // only those that do).
    bool ListensToContacts() const { return (updateMask_ & kContacts) != 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void PhysicsUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts reported by the physics service (trigger: one collider is a trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Delayed calls of named operations (resolved through the type registry), in game
    // time. They run whether or not the component is enabled or its object active, and
    // are dropped when the component is destroyed.
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // Timed sequences owned by this component: they run the sequence's first step at
    // once, then resume after each wait. Stopped when the object stops being active in
    // the hierarchy, when the component is destroyed, or explicitly; disabling the
    // component alone does not stop them. Starting on an inactive object logs a warning
    // and returns a null handle.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneIndex;
    template <class T>
    friend struct ComponentTraits;

    enum UpdateMask : std::uint8_t { kUpdate = 1, kPhysicsUpdate = 2, kLateUpdate = 4, kContacts = 8 };
    static constexpr int kListCount = 3;

    SceneObject* object_ = nullptr;
    HandleTable::Id handle_{};
    std::uint8_t updateMask_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool notifiedEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool staged_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::int32_t listIndex_[kListCount] = {-1, -1, -1};
    // Its place in the engine's index of components by type.
    std::int32_t indexSlot_ = -1;
};

// Which per-frame hooks a component type overrides, found from the member types.
template <class T>
struct ComponentTraits {
    static constexpr std::uint8_t Mask() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::PhysicsUpdate), decltype(&Component::PhysicsUpdate)>)
            mask |= Component::kPhysicsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
            mask |= Component::kLateUpdate;
        if constexpr (Overrides(&T::OnTriggerEnter, &Component::OnTriggerEnter) ||
                      Overrides(&T::OnTriggerStay, &Component::OnTriggerStay) ||
                      Overrides(&T::OnTriggerExit, &Component::OnTriggerExit) ||
                      Overrides(&T::OnCollisionEnter, &Component::OnCollisionEnter) ||
                      Overrides(&T::OnCollisionStay, &Component::OnCollisionStay) ||
                      Overrides(&T::OnCollisionExit, &Component::OnCollisionExit))
            mask |= Component::kContacts;
        return mask;
    }
    static void Apply(Component& component) { component.updateMask_ = Mask(); }

private:
    template <class Own, class Base>
    static constexpr bool Overrides(Own, Base) {
        return !std::is_same_v<Own, Base>;
    }
};

// The component a handle names, seen as T (a class it derives from, also an interface beside
// Component): the cast is made once for each component the handle names, not on every call.
// Serials are never reused, so a handle pointed at another component is noticed.
template <class T>
class CastCache {
public:
    T* Get(const ComponentHandleBase& ref) const {
        Component* component = ref.GetComponent();
        if (component == nullptr) return nullptr;
        const HandleTable::Id id = ref.Id();
        if (id.index != index_ || id.serial != serial_) {
            cast_ = dynamic_cast<T*>(component);
            index_ = id.index;
            serial_ = id.serial;
        }
        return cast_;
    }

private:
    mutable T* cast_ = nullptr;
    mutable std::uint32_t index_ = 0;
    mutable std::uint32_t serial_ = 0;
};

}  // namespace varn
