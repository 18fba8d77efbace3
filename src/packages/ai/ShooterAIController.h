#pragma once

#include "packages/ai/AIController.h"
#include "platform/engine/Ref.h"

namespace varn {

class WeaponLauncher;

// An enemy with a gun: within `attackDistance` it turns its launcher on the target's chest
// and fires it (the launcher's own fire rate and ammunition apply).
class ShooterAIController : public AIController {
    VARN_COMPONENT(ShooterAIController)

    ShooterAIController() {
        attackDistance = 14.0f;
        attackInterval = 0.8f;
    }

    Ref<WeaponLauncher> launcher;
    // Height above the target's feet that the launcher aims at.
    float aimHeight = 1.2f;

    void OnCreate() override;

protected:
    bool Attack(SceneObject& target) override;
};

}  // namespace varn
