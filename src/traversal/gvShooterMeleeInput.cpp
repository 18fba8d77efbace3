/*
 * Runs the hero's movement, melee and shooting input each frame and turns a fired round into
 * feedback and damage. InputHandle sets the order and the locks; the package layer does the aiming
 * and firing, and the overrides here work out what was hit. aimHitObject carries the hit from that
 * layer, and hitshoot keeps the object that owns it.
 */
#include "traversal/gvShooterMeleeInput.h"

#include "missions/Damage.h"
#include "packages/character/CharacterReflection.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "platform/engine/Log.h"
#include "traversal/gvShotFeedback.h"

namespace varn {

Ref<gvShooterMeleeInput> gvShooterMeleeInput::ins;

void gvShooterMeleeInput::OnCreate() {
    ShooterMeleeInputT<gvMeleeCombatInput>::OnCreate();
    // The instance created last takes over ins.
    ins = Ref<gvShooterMeleeInput>(this);
}

void gvShooterMeleeInput::AimInput() {
    ShooterMeleeInputT<gvMeleeCombatInput>::AimInput();
    if (isAiming && aimHitObject) hitshoot = Damage::HitOwner(aimHitObject.Get());
}

void gvShooterMeleeInput::ShotInput() {
    ShooterManager* manager = shooterManager.Get();
    const ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
    if (weapon == nullptr) return;
    const int roundsBefore = weapon->AmmoCount();
    const ObjectRef aimedBefore = aimHitObject;
    // Cleared so that whatever it holds after the package's step comes from this shot and not from
    // earlier aiming. When no round leaves, the saved aim is put back.
    aimHitObject = ObjectRef();
    ShooterMeleeInputT<gvMeleeCombatInput>::ShotInput();
    // The clip count tells whether a round was fired: 8 before and 7 after is a shot, 8 and 8 is
    // not.
    if (weapon->AmmoCount() >= roundsBefore) {
        aimHitObject = aimedBefore;
        return;
    }
    SceneObject* target = Damage::HitOwner(aimHitObject.Get());
    hitshoot = target;
    ShowShot(*weapon, target);
    Log::Info(std::string("Shoot:") + (target != nullptr ? target->Name() : std::string("null")));
    // A miss is passed on as well, with a null target.
    if (Damage* damage = Damage::ins.Get()) damage->CheckDamage(target);
}

// Before the damage rules run: they may switch the target off, and the flash, the tracer and
// the impact belong to the shot whatever it destroys.
void gvShooterMeleeInput::ShowShot(const ShooterWeapon& weapon, SceneObject* target) {
    auto* feedback = Object().GetComponent<gvShotFeedback>();
    if (feedback == nullptr) return;
    Vec3 origin;
    Vec3 direction;
    AimRay(origin, direction);
    // With no target the shot ends at full range along the aim ray: from (0, 1, 0) along (0, 0, 1)
    // with range 100 that is (0, 1, 100).
    const Vec3 end = target != nullptr ? aimPosition : origin + direction * weapon.range;
    feedback->Shot(end, direction * -1.0f, aimHitObject.Get() != nullptr ? target : nullptr);
}

void gvShooterMeleeInput::InputHandle() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr || controller->IsDead()) {
        // A dead or missing controller still gets the aim step, but no movement, melee or firing.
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
    // Runs even when the movement above was stopped; the shooter part below depends on its own
    // lock, not on lockInput.
    MeleeWithHolsteredWeapon();
    if (!LockShooterInput() && ShooterWeaponAvailable()) {
        AimInput();
        ShotInput();
        ReloadInput();
        SwitchCameraSideInput();
        ScopeViewInput();
    } else if (LockShooterInput()) {
        // AimInput is skipped while the shooter input is locked, so an aim already held has to be
        // dropped here.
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
