#pragma once

#include "platform/engine/Ref.h"
#include "traversal/gvGrapplingRopeMelee.h"

namespace varn {

class gvDrawHideShooterWeapons;
class gvShooterMeleeInput;

// The rope of a hero with guns: while it aims the rope both its melee attacks and its
// shooter inputs are locked; throwing or cancelling unlocks both. Pair it with a
// gvShooterMeleeInput.
class gvGrapplingRopeShooter : public gvGrapplingRopeMelee {
    VARN_COMPONENT(gvGrapplingRopeShooter)

    // The hero's input as the shooter layer, when it is one.
    Ref<gvShooterMeleeInput> shooterMeleeInput;
    Ref<gvDrawHideShooterWeapons> drawHideShooterWeapons;

    void SetAimingMode(bool enable, bool isCancled) override;
    void Interrupt() override;

protected:
    void StartUpSteps() override;
};

}  // namespace varn
