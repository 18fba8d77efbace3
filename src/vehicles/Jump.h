#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A jump ramp (its own tag "Climb"): a car or bike that drives into it earns 10 "dimond", plays
// its sound and starts its barrel roll, with the exit control hidden until the roll is over.
class Jump : public Component {
    VARN_COMPONENT(Jump)

    static constexpr int kReward = 10;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace varn
