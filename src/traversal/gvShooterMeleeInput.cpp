#include "traversal/gvShooterMeleeInput.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

void gvShooterMeleeInput::InputHandle() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr || controller->IsDead()) {
        AimInput();
        return;
    }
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
    MeleeWithHolsteredWeapon();
    if (!LockShooterInput() && ShooterWeaponAvailable()) {
        AimInput();
        ShotInput();
        ReloadInput();
        SwitchCameraSideInput();
        ScopeViewInput();
    } else if (LockShooterInput()) {
        SetAiming(false, false);
    }
}

void gvShooterMeleeInput::UpdateCameraStates() {
    ShooterMeleeInputT<gvMeleeCombatInput>::UpdateCameraStates();
}

VARN_REGISTER(gvShooterMeleeInput, gvMeleeCombatInput) {
    DeclareShooterInputFields(type);
}

}  // namespace varn
