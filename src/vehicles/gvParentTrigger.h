/*
 * Declares a component that holds the player as a child while it is inside the object's trigger
 * volume.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Collider;

// until it leaves.
class gvParentTrigger : public Component {
    VARN_COMPONENT(gvParentTrigger)

    Ref<Collider> trigger;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace varn
