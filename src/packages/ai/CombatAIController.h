#pragma once

#include "packages/ai/ShooterAIController.h"

namespace varn {

// An enemy that shoots from afar and strikes up close: within `meleeDistance` an attack is
// a blow of `attackDamage`, further out a shot of its launcher.
class CombatAIController : public ShooterAIController {
    VARN_COMPONENT(CombatAIController)

    float meleeDistance = 2.0f;

protected:
    bool Attack(SceneObject& target) override;
};

}  // namespace varn
