/*
 * Runs one input pass in order, movement, then melee, then aiming and shooting, and hands the
 * object hit by a shot to Damage. Aiming keeps the last non-empty hit in hitshoot, while a shot
 * overwrites it even with nothing. The loaded rounds going down across the base shot step is what
 * tells a shot from a pass without one.
 */
#include "traversal/gvShooterMeleeInput.h"

#include "missions/Damage.h"
#include "packages/character/CharacterReflection.h"
#include "platform/engine/Log.h"

namespace varn {

Ref<gvShooterMeleeInput> gvShooterMeleeInput::ins;

void gvShooterMeleeInput::OnCreate() {
    ShooterMeleeInputT<gvMeleeCombatInput>::OnCreate();
    ins = Ref<gvShooterMeleeInput>(this);
}

void gvShooterMeleeInput::AimInput() {
    ShooterMeleeInputT<gvMeleeCombatInput>::AimInput();
    if (isAiming && aimHitObject) hitshoot = aimHitObject;
}

void gvShooterMeleeInput::ShotInput() {
    ShooterManager* manager = shooterManager.Get();
    const ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
    if (weapon == nullptr) return;
    const int roundsBefore = weapon->AmmoCount();
    const ObjectRef aimedBefore = aimHitObject;
    // Emptied so that what stands here after the base step comes from this shot and not from
    // earlier aiming.
    aimHitObject = ObjectRef();
    ShooterMeleeInputT<gvMeleeCombatInput>::ShotInput();
    // With 8 rounds before, 7 after means a shot and 8 means none.
    if (weapon->AmmoCount() >= roundsBefore) {
        aimHitObject = aimedBefore;
        return;
    }
    hitshoot = aimHitObject;
    SceneObject* target = hitshoot.Get();
    Log::Info(std::string("Shoot:") + (target != nullptr ? target->Name() : std::string("null")));
    if (Damage* damage = Damage::ins.Get()) damage->CheckDamage(target);
}

void gvShooterMeleeInput::InputHandle() {
    CharacterMotor* controller = Controller();
    // A missing controller takes the dead hero's path, so the code below can use the pointer
    // unchecked.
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
    // An unlocked input without an available weapon runs neither branch and leaves the aim state
    // alone.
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
    type.Field("hitshoot", &gvShooterMeleeInput::hitshoot);
    type.Instance(&gvShooterMeleeInput::ins);
}

}  // namespace varn
