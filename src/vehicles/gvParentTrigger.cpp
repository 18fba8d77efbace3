/*
 * Makes a touching "Player" object a child of this one and returns it to the scene root when it
 * leaves. Both need a collider on this object; without one the component switches itself off at
 * start.
 */
#include "vehicles/gvParentTrigger.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace varn {

void gvParentTrigger::OnStart() {
    Collider* own = Object().GetComponent<Collider>();
    if (own == nullptr) {
        SetEnabled(false);
        return;
    }
    trigger = Ref<Collider>(own);
    own->isTrigger = true;
    SetEnabled(true);
}

void gvParentTrigger::OnTriggerEnter(Collider& other) {
    SceneObject& rider = other.Object();
    if (!rider.CompareTag("Player") || rider.Parent() == &Object()) return;
    rider.SetParent(&Object(), true);
}

void gvParentTrigger::OnTriggerExit(Collider& other) {
    SceneObject& rider = other.Object();
    // A rider that was given another parent in the meantime keeps it.
    if (!rider.CompareTag("Player") || rider.Parent() != &Object()) return;
    rider.SetParent(nullptr, true);
}

VARN_REGISTER(gvParentTrigger, Component) {
    type.Field("trigger", &gvParentTrigger::trigger);
}

}  // namespace varn
