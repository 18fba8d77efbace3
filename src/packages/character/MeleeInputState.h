#pragma once

#include "packages/character/InputBinding.h"
#include "platform/engine/Ref.h"

namespace varn {

class MeleeManager;

// The chain-independent face of the melee input layer (MeleeCombatInputT derives from
// it): its bindings and state, for weapons and abilities that do not know the chain.
class MeleeInputState {
public:
    virtual ~MeleeInputState();

    InputBinding weakAttackInput{"Mouse0"};
    InputBinding strongAttackInput{"Mouse2"};
    InputBinding blockInput{"B"};
    // Found on the object when not set.
    Ref<MeleeManager> meleeManager;
    bool isAttacking = false;
    bool isBlocking = false;
    // The melee inputs are ignored (an ability holds the attack buttons).
    bool lockMeleeInput = false;

    // True when a melee attack may start now.
    virtual bool MeleeAttackConditions() = 0;
};

}  // namespace varn
