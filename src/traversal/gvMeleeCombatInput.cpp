/*
 * Handles the hero's input in two steps, movement first and then melee, each behind its own test.
 */
#include "traversal/gvMeleeCombatInput.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

void gvMeleeCombatInput::InputHandle() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr || controller->IsDead()) return;
    if (!controller->IsRagdolled() && !lockInput) {
        MoveInput();
        SprintInput();
        CrouchInput();
        StrafeInput();
        JumpInput();
        RollInput();
    } else {
        StopMovementInput();
    }
    if (MeleeAttackConditions() && !LockMeleeInput()) {
        MeleeWeakAttackInput();
        MeleeStrongAttackInput();
        BlockingInput();
    } else {
        // Clearing on each refused frame keeps an earlier attack press from firing once melee is
        // allowed again.
        ResetAttackTriggers();
        isBlocking = false;
    }
}

bool gvMeleeCombatInput::MeleeAttackConditions() {
    // The lookup repeats on each check until it succeeds, so a manager added later is still found.
    if (!meleeManager) FindMeleeManager();
    return MeleeCombatInputT<gvThirdPersonInput>::MeleeAttackConditions();
}

VARN_REGISTER(gvMeleeCombatInput, gvThirdPersonInput) {
    DeclareMeleeInputFields(type);
}

}  // namespace varn
