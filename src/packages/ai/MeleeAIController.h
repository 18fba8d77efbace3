#pragma once

#include "packages/ai/AIController.h"

namespace varn {

// An enemy that fights hand to hand: each attack is a blow of `attackDamage` to the
// target's health (its HealthComponent or one of its parents').
class MeleeAIController : public AIController {
    VARN_COMPONENT(MeleeAIController)

protected:
    bool Attack(SceneObject& target) override;
};

}  // namespace varn
