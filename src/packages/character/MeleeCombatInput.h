#pragma once

#include "packages/character/MeleeCombatInputT.h"
#include "packages/character/ThirdPersonInput.h"

namespace varn {

// The package's melee input without layers: MeleeCombatInputT over ThirdPersonInput.
class MeleeCombatInput : public MeleeCombatInputT<ThirdPersonInput> {
    VARN_COMPONENT(MeleeCombatInput)
};

}  // namespace varn
