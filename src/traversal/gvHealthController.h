#pragma once

#include "packages/character/CharacterEvent.h"
#include "packages/character/HealthComponent.h"

namespace varn {

// The traversal package's layer over the character's health: tells listeners when the
// maximum health changes (a health bar that scales with it).
class gvHealthController : public HealthComponent {
    VARN_COMPONENT(gvHealthController)

    CharacterEvent<float> onChangeMaxHealth;

    void ChangeMaxHealth(int value) override;
};

}  // namespace varn
