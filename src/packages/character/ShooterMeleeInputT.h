/*
 * Turns player input into gun actions on top of any melee input class, asking the ShooterManager
 * for the weapon rules. InputHandle runs a frame in a fixed order: movement, melee, then aiming
 * ahead of shot and scope view, which read the isAiming that AimInput has just set. SetAiming is
 * where isAiming changes, and it keeps strafing, the animator and the drawn gun in step with it.
 * AimRay supplies the ray for both the aim target and the shot, so the two agree.
 */
#pragma once

#include <string>

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/CharacterMotor.h"
#include "packages/character/ShooterInputState.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace varn {

// The shooter layer of the input chain, over a melee layer: aim, shot, reload, camera
// side and scope view with the ShooterManager's guns, and melee with a holstered gun.
//
// Per frame: a dead character only runs the aim input (so that aiming ends). Otherwise
// the basic inputs (unless ragdolled or locked); melee attacks when the melee conditions
// hold, the character is neither aiming nor reloading, the melee input is not locked and
// no gun is in hand, each attack only as the manager allows it with a holstered gun (or
// when there is no gun at all); then the shooter inputs while the shooter input is not
// locked and a gun is available (a locked shooter input ends aiming by input).
template <class Base>
class ShooterMeleeInputT : public Base, public ShooterInputState {
public:
    void OnStart() override {
        Base::OnStart();
        // A manager assigned beforehand is kept. The search may also find none, so later code
        // tests the reference before using it.
        if (!shooterManager) {
            if (ShooterManager* found = this->Object().template GetComponent<ShooterManager>()) shooterManager = found;
        }
    }
    void OnEnable() override {
        Base::OnEnable();
        ShooterInputState::SetInstance(*this);
    }
    void OnDisable() override {
        // Undoes OnEnable in reverse order, so the shared instance is given up before the base
        // layer is disabled.
        ShooterInputState::ClearInstance(*this);
        Base::OnDisable();
    }

    void InputHandle() override {
        CharacterMotor* controller = this->Controller();
        if (controller == nullptr || controller->IsDead()) {
            // AimInput finds canAim false here and so ends a running aim through SetAiming, which
            // also restores the strafing of a dead character's controller.
            AimInput();
            return;
        }
        if (!controller->IsRagdolled() && !this->lockInput)
            this->BasicInputs();
        else
            this->StopMovementInput();
        // Runs before AimInput, so it judges by the aim state left from the previous frame.
        MeleeWithHolsteredWeapon();
        if (!lockShooterInput && ShooterWeaponAvailable()) {
            AimInput();
            ShotInput();
            ReloadInput();
            SwitchCameraSideInput();
            ScopeViewInput();
        } else if (lockShooterInput) {
            // AimInput is skipped while locked, so without this call an aim held at that moment
            // would stay on.
            SetAiming(false, false);
        }
    }

    // ---- virtual hooks ----
    bool ShooterWeaponAvailable() const override { return shooterManager && shooterManager->HasWeapon(); }

    virtual void AimInput() {
        const CharacterMotor* controller = this->Controller();
        const bool canAim = controller != nullptr && !controller->IsDead() && !controller->customAction &&
                            !controller->IsRagdolled() && !this->lockInput;
        const bool held = canAim && aimInput.GetButton();
        // The held button is passed on separately from real aiming, which also needs a gun.
        SetAiming(held, held && ShooterWeaponAvailable());
        if (isAiming) UpdateAimTarget();
    }
    virtual void ShotInput() {
        ShooterManager* manager = shooterManager.Get();
        ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
        if (weapon == nullptr) return;
        // Automatic guns fire for as long as the button is held, paced by CanShoot; the others
        // need a new press for each shot.
        const bool pressed = weapon->automaticWeapon ? shotInput.GetButton() : shotInput.GetButtonDown();
        if (!pressed || (!isAiming && !manager->allowHipFire)) return;
        if (!weapon->HasAmmo()) {
            // Needs a fresh press even for an automatic gun: holding the button through the last
            // round does not start a reload.
            if (shotInput.GetButtonDown()) manager->Reload();
            return;
        }
        // Tested before the gun is drawn, so a press during a reload or the pause between shots
        // changes nothing.
        if (!manager->CanShoot()) return;
        // Hip fire reaches this line without aiming, so the gun has to be marked as drawn here;
        // from then on MeleeWithHolsteredWeapon refuses melee.
        manager->isWeaponInHand = true;
        Vec3 origin;
        Vec3 direction;
        AimRay(origin, direction);
        RaycastHit hit;
        if (!manager->Shoot(origin, direction, hit)) return;
        // Hip fire does not go through UpdateAimTarget, so the aim data is taken from the shot
        // itself, before listeners of the event read it.
        if (hit.collider != nullptr) {
            aimHitObject = hit.collider->Object().Self();
            aimPosition = hit.point;
        }
        ShooterInputState::ShotEvent().Invoke(aimHitObject);
    }
    virtual void ReloadInput() {
        if (reloadInput.GetButtonDown() && shooterManager) shooterManager->Reload();
    }
    virtual void SwitchCameraSideInput() {
        ThirdPersonCamera* camera = this->TpCamera();
        if (camera != nullptr && switchCameraSideInput.GetButtonDown()) camera->SwitchSide();
    }
    virtual void ScopeViewInput() {
        // Scope view ends together with the aim, so the next aim starts unscoped.
        if (!isAiming)
            isUsingScopeView = false;
        else if (scopeViewInput.GetButtonDown())
            isUsingScopeView = !isUsingScopeView;
    }
    // The custom state first; then aiming (the weapon's own names when it has them),
    // crouching and strafing.
    void UpdateCameraStates() override {
        if (this->ignoreTpCamera) return;
        // The camera is looked up here when still unset; if none is found, the test below leaves
        // the method.
        if (!this->tpCamera) this->FindCompanions();
        const CharacterMotor* controller = this->Controller();
        if (this->TpCamera() == nullptr || controller == nullptr) return;
        // The flag alone is not enough: with an empty name the regular states below apply.
        if (this->changeCameraState && !this->customCameraState.empty()) {
            this->ApplyCameraState(this->customCameraState, this->smoothCameraState);
            return;
        }
        // SetAiming also turns strafing on, so aiming has to be tested before isStrafing or the
        // Strafing state would be chosen instead.
        if (isAiming) {
            const ShooterWeapon* weapon = shooterManager ? shooterManager->CurrentWeapon() : nullptr;
            const std::string* custom = nullptr;
            if (weapon != nullptr)
                custom = controller->isCrouching ? &weapon->customCrouchAimCameraState : &weapon->customAimCameraState;
            // Each name falls back on its own: a gun with just customAimCameraState set uses it
            // when standing and "CrouchingAiming" when crouched.
            if (custom != nullptr && !custom->empty())
                this->ApplyCameraState(*custom, true);
            else
                this->ApplyCameraState(controller->isCrouching ? "CrouchingAiming" : "Aiming", true);
        } else if (controller->isCrouching) {
            this->ApplyCameraState("Crouch", true);
        } else if (controller->isStrafing) {
            this->ApplyCameraState("Strafing", true);
        } else {
            this->ApplyCameraState("Default", true);
        }
    }

protected:
    void MeleeWithHolsteredWeapon() {
        ShooterManager* manager = shooterManager.Get();
        const bool hasGun = manager != nullptr && manager->HasWeapon();
        const bool gunInHand = hasGun && manager->isWeaponInHand;
        const bool reloading = manager != nullptr && manager->isReloading;
        // Blocking is dropped here as well, because BlockingInput is not reached on this path and
        // the flag would keep its last value.
        if (!this->MeleeAttackConditions() || isAiming || reloading || this->lockMeleeInput || gunInHand) {
            this->ResetAttackTriggers();
            this->isBlocking = false;
            return;
        }
        // Without a manager hasGun is false, and the short circuit keeps the null pointer from
        // being read in this and the next two tests.
        if (!hasGun || manager->allowWeakAttackWithHolsteredWeapon) this->MeleeWeakAttackInput();
        if (!hasGun || manager->allowStrongAttackWithHolsteredWeapon) this->MeleeStrongAttackInput();
        if (!hasGun || manager->allowBlockWithHolsteredWeapon)
            this->BlockingInput();
        else
            this->isBlocking = false;
    }

    // Aiming faces the camera (strafe locomotion) and draws the gun; ending it restores
    // the locomotion the character had.
    void SetAiming(bool byInput, bool aiming) {
        // Stored before the early return, because the button can change while isAiming does not,
        // as when it is held without a gun.
        isAimingByInput = byInput;
        // What follows must run on a change only. Repeated on each frame of an aim, it would save
        // the forced strafing as the character's own, and the character would still strafe after
        // the aim ended.
        if (aiming == isAiming) return;
        isAiming = aiming;
        CharacterMotor* controller = this->Controller();
        if (controller != nullptr) {
            if (aiming) {
                strafingBeforeAim_ = controller->isStrafing;
                controller->SetStrafing(true);
            } else {
                controller->SetStrafing(strafingBeforeAim_);
            }
            if (Animator* a = controller->CharacterAnimator()) {
                if (a->HasParameter(CharacterAnimatorParameters::IsAiming))
                    a->SetBool(CharacterAnimatorParameters::IsAiming, aiming);
            }
        }
        // Ending the aim does not holster the gun, so melee remains blocked until isWeaponInHand
        // is cleared elsewhere.
        if (aiming && shooterManager) shooterManager->isWeaponInHand = true;
    }

    void AimRay(Vec3& origin, Vec3& direction) const {
        // The camera's ray makes shots follow the view. Without a camera the ray starts 1.5 units
        // above the character's position and runs along its facing.
        if (const Camera* view = this->MainCamera()) {
            origin = view->GetTransform().Position();
            direction = view->GetTransform().Forward();
            return;
        }
        const Transform& t = this->GetTransform();
        origin = t.Position() + Vec3::Up() * 1.5f;
        direction = t.Forward();
    }

    void UpdateAimTarget() {
        Vec3 origin;
        Vec3 direction;
        AimRay(origin, direction);
        const ShooterWeapon* weapon = shooterManager ? shooterManager->CurrentWeapon() : nullptr;
        const float range = weapon != nullptr ? weapon->range : 100.0f;
        const int mask = weapon != nullptr ? weapon->hitLayers : ~0;
        // Stands when the ray meets nothing: with the fallback range the point lies 100 units
        // along the ray. The loop replaces it with the point of a hit.
        aimPosition = origin + direction * range;
        const int count = Physics::RaycastNonAlloc(origin, direction, aimHits_, kAimHitCapacity, range, mask,
                                                   QueryTriggerInteraction::Ignore);
        for (int i = 0; i < count; ++i) {
            const SceneObject& other = aimHits_[i].collider->Object();
            // Skips the character's own colliders as ShooterManager::Shoot does; with the same
            // range and layers as well, the aim target matches what a shot would strike.
            if (&other == &this->Object() || other.IsDescendantOf(this->Object())) continue;
            aimPosition = aimHits_[i].point;
            aimHitObject = other.Self();
            return;
        }
    }

private:
    static constexpr int kAimHitCapacity = 8;
    RaycastHit aimHits_[kAimHitCapacity];
    // Meaningful only while isAiming is true: written when an aim starts and read back when it
    // ends.
    bool strafingBeforeAim_ = false;
};

}  // namespace varn
