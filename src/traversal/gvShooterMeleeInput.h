#pragma once

#include "packages/character/ShooterMeleeInputT.h"
#include "traversal/gvMeleeCombatInput.h"

namespace varn {

// The shooter input layer of the hero. A dead hero only runs the aim input (so that aiming
// ends). Melee attacks need the melee conditions, no aiming or reloading, an unlocked melee
// input and no gun in hand; the shooter inputs need an unlocked shooter input (the grappling
// rope locks it while aiming) and a gun, and a locked shooter input ends aiming by input.
class gvShooterMeleeInput : public ShooterMeleeInputT<gvMeleeCombatInput> {
    VARN_COMPONENT(gvShooterMeleeInput)

    // The hero's shooter input (the one created last).
    static Ref<gvShooterMeleeInput> ins;
    // The owner of the collider the aim ray hits (see Damage::HitOwner); refreshed with the
    // aim, and by every shot (a shot at nothing leaves it empty).
    ObjectRef hitshoot;

    void OnCreate() override;
    void InputHandle() override;
    void AimInput() override;
    // After each shot the shot's target goes to the game's shot hook.
    void ShotInput() override;
    // A requested custom state wins; otherwise "Default", "Crouch", "Strafing", "Aiming" or
    // "CrouchingAiming" (or the weapon's own aiming states) from the hero's posture.
    void UpdateCameraStates() override;
    bool LockShooterInput() const { return lockShooterInput; }

private:
    void ShowShot(const ShooterWeapon& weapon, SceneObject* target);
};

}  // namespace varn
