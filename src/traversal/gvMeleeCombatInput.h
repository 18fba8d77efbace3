#pragma once

#include "packages/character/MeleeCombatInputT.h"
#include "traversal/gvThirdPersonInput.h"

namespace varn {

// The melee input layer of the hero. The basic inputs run unless the hero is ragdolled or
// the input is locked; the attacks only while the melee conditions hold and the melee
// input is not locked (the grappling rope locks it while aiming).
class gvMeleeCombatInput : public MeleeCombatInputT<gvThirdPersonInput> {
    VARN_COMPONENT(gvMeleeCombatInput)

    void InputHandle() override;
    bool MeleeAttackConditions() override;
    bool LockMeleeInput() const { return lockMeleeInput; }
};

}  // namespace varn
