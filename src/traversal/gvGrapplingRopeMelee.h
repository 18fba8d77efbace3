#pragma once

#include "platform/engine/Ref.h"
#include "traversal/gvGrapplingRopeBasic.h"

namespace varn {

class DrawHideMeleeWeapons;
class gvMeleeCombatInput;

// The rope of a hero with melee weapons: while it aims the rope its melee attacks are
// locked, and they are unlocked when aiming ends by a throw or a cancel. Pair it with a
// gvMeleeCombatInput (a hero without weapons takes gvGrapplingRopeBasic).
class gvGrapplingRopeMelee : public gvGrapplingRopeBasic {
    VARN_COMPONENT(gvGrapplingRopeMelee)

    // The hero's input as the melee layer, when it is one.
    Ref<gvMeleeCombatInput> meleeCombatInput;
    Ref<DrawHideMeleeWeapons> drawHideWeapons;

    void SetAimingMode(bool enable, bool isCancled) override;
    void Interrupt() override;

protected:
    void StartUpSteps() override;
};

}  // namespace varn
