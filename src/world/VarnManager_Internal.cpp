/*
 * Looks up scene objects by index in the manager's lists and acts on them, doing nothing when an
 * object or component is absent.
 */
#include "world/VarnManager_Internal.h"

#include "keys/ListEntry.h"
#include "platform/animation/Animator.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"

namespace varn::world_steps {

SceneObject* EntryPicker::Pick(const std::vector<ObjectRef>& list, int index, const char* listName, const char* key) {
    const ObjectRef* entry = ListEntry(list, index, listName, key);
    if (entry == nullptr) {
        // One miss sticks for the picker's life, while an entry that fits but holds no object
        // returns null with allFit_ still true.
        allFit_ = false;
        return nullptr;
    }
    return entry->Get();
}

void HideTriggerButton(VarnManager& world, int form, std::vector<ObjectRef> Varn_TrigerManager::*list,
                       const char* listName) {
    // The same form indexes both the hero body list and the button list.
    SceneObject* body = ListObject(world.HeroModel, form, "HeroModel", keys::MyPlayer.name);
    if (body == nullptr) return;
    auto* triggers = body->GetComponent<Varn_TrigerManager>();
    if (triggers == nullptr) return;
    SetActive(ListObject(triggers->*list, form, listName, keys::MyPlayer.name), false);
}

void PlayAnimatorState(const ObjectRef& object, const char* state) {
    SceneObject* o = object.Get();
    if (o == nullptr) return;
    if (auto* animator = o->GetComponent<Animator>()) animator->Play(state);
}

}  // namespace varn::world_steps
