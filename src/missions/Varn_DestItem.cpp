/*
 * Ends a pickup by whichever comes first, a timer started on activation or a paying touch; both
 * destroy the object.
 */
#include "missions/Varn_DestItem.h"

#include "missions/MissionSteps.h"
#include "missions/WorldRig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace varn {

void Varn_DestItem::OnEnable() {
    Invoke("Expire", time);
}

void Varn_DestItem::OnDisable() {
    // Without this, a pickup switched off at 4 s of 10 and on again at once would vanish after 6 s
    // more, not 10.
    CancelInvoke("Expire");
}

void Varn_DestItem::Expire() {
    Object().OwnerEngine().Destroy(Object());
}

void Varn_DestItem::OnTriggerEnter(Collider& other) {
    // An object without the tag still expires, but pays nothing.
    if (collected_ || !Object().CompareTag("Cash")) return;
    const SceneObject& entering = other.Object();
    if (!entering.CompareTag("Player") && !entering.CompareTag("Animal") && !entering.CompareTag("Cars")) return;
    // Destruction waits for the end of the frame: a second touch in the same frame pays nothing.
    collected_ = true;
    Object().OwnerEngine().Destroy(Object());
    if (WorldRig* world = WorldRig::Current()) mission_steps::CollectCash(*world);
}

VARN_REGISTER(Varn_DestItem, Component) {
    type.Field("time", &Varn_DestItem::time);
    type.Operation("Expire", &Varn_DestItem::Expire);
}

}  // namespace varn
