#pragma once

// Small steps the manager's sources share: switching, moving and freezing scene objects that
// may be missing from the scene (every step skips an absent object, as the game skips any
// missing part).

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace varn::world_steps {

inline void SetActive(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
inline void SetActive(const ObjectRef& object, bool active) {
    SetActive(object.Get(), active);
}
template <class T>
inline void SetActive(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->Object().SetActive(active);
}

inline void SetAllActive(const std::vector<ObjectRef>& list, bool active) {
    for (const ObjectRef& entry : list) SetActive(entry, active);
}

inline SceneObject* ChildOf(SceneObject* object, int index) {
    return object != nullptr ? object->Child(index) : nullptr;
}
inline SceneObject* ChildOf(const ObjectRef& object, int index) {
    return ChildOf(object.Get(), index);
}

// The object a reference field names, or when the scene left it empty, the first child of
// `owner` (where the object sat before the scene named it).
inline SceneObject* NamedOrFirstChild(const ObjectRef& named, SceneObject* owner) {
    if (SceneObject* object = named.Get()) return object;
    return ChildOf(owner, 0);
}
inline SceneObject* NamedOrFirstChild(const ObjectRef& named, const ObjectRef& owner) {
    return NamedOrFirstChild(named, owner.Get());
}
// The object a reference field names, or else the child at `index` of `owner`.
inline SceneObject* NamedOrChild(const ObjectRef& named, const ObjectRef& owner, int index) {
    if (SceneObject* object = named.Get()) return object;
    return ChildOf(owner, index);
}

// The same for a per-entry list: entry `index` of `named`, or the first child of `owner`.
inline SceneObject* NamedOrFirstChild(const std::vector<ObjectRef>& named, int index, SceneObject* owner) {
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < named.size();
    return listed ? NamedOrFirstChild(named[static_cast<std::size_t>(index)], owner) : ChildOf(owner, 0);
}

// Moves `what` to the position, then the rotation, of `where`.
inline void MoveToPose(SceneObject& what, const SceneObject& where) {
    what.GetTransform().SetPosition(where.GetTransform().Position());
    what.GetTransform().SetRotation(where.GetTransform().Rotation());
}
inline void MoveToPosition(SceneObject& what, const SceneObject& where) {
    what.GetTransform().SetPosition(where.GetTransform().Position());
}

inline void SetKinematic(SceneObject* object, bool kinematic) {
    if (object == nullptr) return;
    if (auto* body = object->GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

template <class T>
inline void SetComponentEnabled(SceneObject* object, bool enabled) {
    if (object == nullptr) return;
    if (T* component = object->GetComponent<T>()) component->SetEnabled(enabled);
}

}  // namespace varn::world_steps

namespace varn {

class VarnManager;
class Varn_TrigerManager;

namespace world_steps {

// Picks several entries for one operation and remembers whether any index fell outside its
// list, so the operation can refuse before it changes anything.
class EntryPicker {
public:
    SceneObject* Pick(const std::vector<ObjectRef>& list, int index, const char* listName, const char* key = "");
    bool AllFit() const { return allFit_; }

private:
    bool allFit_ = true;
};

// Hides entry `form` of one of the enter-button lists of the hero body's trigger component.
void HideTriggerButton(VarnManager& world, int form, std::vector<ObjectRef> Varn_TrigerManager::*list,
                       const char* listName);

// Plays a state on the animator of the object, when it has one.
void PlayAnimatorState(const ObjectRef& object, const char* state);

}  // namespace world_steps
}  // namespace varn
