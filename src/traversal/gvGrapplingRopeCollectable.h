#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace varn {

class gvGrapplingRope;

// A rope pickup. The hero (tagged "Player", with a grappling rope) touching its trigger
// is remembered; CollectGrapplingRope (bound to a button or an interaction) then adds
// `amount` ropes and removes the pickup, unless that would go past the rope's maximum
// (reaching it exactly is fine): then onReachedMaxAmount fires and the pickup stays.
class gvGrapplingRopeCollectable : public Component {
    VARN_COMPONENT(gvGrapplingRopeCollectable)

    int amount = 1;
    UiEvent<> onCollected;
    UiEvent<> onReachedMaxAmount;
    // The hero that last touched the pickup.
    Ref<gvGrapplingRope> grapplingRope;

    void OnTriggerEnter(Collider& other) override;
    void CollectGrapplingRope();
};

}  // namespace varn
