#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A hit volume: the AI of whatever passer-by (melee), snatched-car driver (its parent's melee AI)
// or enemy (melee, else combat) walks into it takes `damage` points (without a hit reaction).
class RunHitt : public Component {
    VARN_COMPONENT(RunHitt)

    int damage = 100;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace varn
