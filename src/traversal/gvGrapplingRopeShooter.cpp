/*
 * Extends the melee lock to the shooter input: an aiming change travels down through the melee
 * layer to the base rope first, then sets the shooter lock on the way back.
 */
#include "traversal/gvGrapplingRopeShooter.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "traversal/gvDrawHideShooterWeapons.h"
#include "traversal/gvShooterMeleeInput.h"

namespace varn {

void gvGrapplingRopeShooter::StartUpSteps() {
    gvGrapplingRopeMelee::StartUpSteps();
    drawHideShooterWeapons = Object().GetComponent<gvDrawHideShooterWeapons>();
    // A second view of the same tpInput object; it stays null when the input is not the shooter
    // type.
    if (IsAvailable()) shooterMeleeInput = dynamic_cast<gvShooterMeleeInput*>(tpInput.Get());
}

void gvGrapplingRopeShooter::SetAimingMode(bool enable, bool isCancled) {
    gvGrapplingRopeMelee::SetAimingMode(enable, isCancled);
    if (gvShooterMeleeInput* input = shooterMeleeInput.Get()) input->lockShooterInput = enable;
}

// Both locks open through the virtual SetAimingMode call inside the base interrupt.
void gvGrapplingRopeShooter::Interrupt() {
    gvGrapplingRopeMelee::Interrupt();
}

VARN_REGISTER(gvGrapplingRopeShooter, gvGrapplingRopeMelee) {
    type.Field("shooterMeleeInput", &gvGrapplingRopeShooter::shooterMeleeInput);
    type.Field("drawHideShooterWeapons", &gvGrapplingRopeShooter::drawHideShooterWeapons);
}

}  // namespace varn
