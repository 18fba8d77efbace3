#pragma once

#include "packages/character/MeleeCombatInput.h"
#include "packages/character/ShooterMeleeInputT.h"

namespace varn {

// The package's shooter-and-melee input without layers.
class ShooterMeleeInput : public ShooterMeleeInputT<MeleeCombatInput> {
    VARN_COMPONENT(ShooterMeleeInput)
};

}  // namespace varn
