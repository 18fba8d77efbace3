/*
 * Remembers the hero that touches the pickup, then hands over its ropes when collection is
 * requested separately.
 */
#include "traversal/gvGrapplingRopeCollectable.h"

#include "keys/Purse.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "traversal/gvGrapplingRope.h"

namespace varn {

void gvGrapplingRopeCollectable::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.Object();
    if (!object.CompareTag("Player")) return;
    // A tagged object without a rope leaves the earlier hero remembered.
    if (gvGrapplingRope* rope = object.GetComponent<gvGrapplingRope>()) grapplingRope = rope;
}

void gvGrapplingRopeCollectable::CollectGrapplingRope() {
    gvGrapplingRope* rope = grapplingRope.Get();
    if (rope == nullptr) return;
    // With a maximum of 10, 8 ropes plus 2 pass, while 9 plus 2 are refused whole.
    if (keys::Purse::Sum(rope->ropeAmount, amount) > rope->ropeMaxAmount) {
        onReachedMaxAmount.Invoke(*this);
        return;
    }
    rope->SetAmount(amount);
    onCollected.Invoke(*this);
    // Destroyed last, so onCollected listeners still find the pickup.
    Engine::Current().Destroy(Object());
}

VARN_REGISTER(gvGrapplingRopeCollectable, Component) {
    type.Field("amount", &gvGrapplingRopeCollectable::amount);
    type.Field("grapplingRope", &gvGrapplingRopeCollectable::grapplingRope);
    type.Operation("CollectGrapplingRope", &gvGrapplingRopeCollectable::CollectGrapplingRope);
}

}  // namespace varn
