/*
 * Ties the melee input lock to the rope's aiming mode: start-up caches the input as its melee
 * type, and each aiming change copies its flag into the lock.
 */
#include "traversal/gvGrapplingRopeMelee.h"

#include "packages/character/DrawHideMeleeWeapons.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "traversal/gvMeleeCombatInput.h"

namespace varn {

void gvGrapplingRopeMelee::StartUpSteps() {
    gvGrapplingRopeBasic::StartUpSteps();
    drawHideWeapons = Object().GetComponent<DrawHideMeleeWeapons>();
    // The base start-up must run first, since it settles availability; an input of another type
    // casts to null and is then left alone.
    if (IsAvailable()) meleeCombatInput = dynamic_cast<gvMeleeCombatInput*>(tpInput.Get());
}

void gvGrapplingRopeMelee::SetAimingMode(bool enable, bool isCancled) {
    gvGrapplingRopeBasic::SetAimingMode(enable, isCancled);
    if (gvMeleeCombatInput* input = meleeCombatInput.Get()) input->lockMeleeInput = enable;
}

// The unlock comes through the base, which calls the virtual SetAimingMode with false.
void gvGrapplingRopeMelee::Interrupt() {
    gvGrapplingRopeBasic::Interrupt();
}

VARN_REGISTER(gvGrapplingRopeMelee, gvGrapplingRopeBasic) {
    type.Field("meleeCombatInput", &gvGrapplingRopeMelee::meleeCombatInput);
    type.Field("drawHideWeapons", &gvGrapplingRopeMelee::drawHideWeapons);
}

}  // namespace varn
