#pragma once

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/CharacterMotor.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

// The controller layer of the chain, the top of the package's part: the actions (jump,
// roll, sprint, crouch, strafe), movement relative to a reference (the camera), turning,
// and the frame hooks that drive the layers below.
//
// Physics step: the motor (ground, capsule, stamina, jump, roll, air), then locomotion
// (speed by mode, movement) and rotation. Frame step: health recovery and the animator.
template <class Base>
class ThirdPersonControllerT : public Base {
public:
    void OnStart() override {
        Base::OnStart();
        this->RegisterWithStateTracker();
    }

    void PhysicsUpdate() override {
        this->UpdateMotor();
        ControlLocomotionType();
        ControlRotationType();
    }
    void Update() override {
        this->UpdateHealthRecovery(Time::DeltaTime());
        this->UpdateAnimator();
    }

    // ---- actions ----
    bool JumpConditions() const override {
        return !this->customAction && this->isGrounded && !this->isJumping && !this->isRolling && !this->isSliding &&
               !this->IsDead() && !this->isRagdolled && this->groundAngle < this->slopeLimit &&
               this->currentStamina >= this->jumpStamina;
    }
    // Starts the jump at once, without testing JumpConditions (the input tests them; an
    // air jump of an ability calls this directly).
    void Jump(bool consumeStamina = false) override {
        if (consumeStamina) this->SpendStamina(this->jumpStamina);
        this->isJumping = true;
        this->isCrouching = false;
        this->jumpCounter = this->jumpTimer;
        const bool standing = this->inputMagnitude < 0.1f && this->isGrounded;
        this->jumpDelayCounter = standing ? this->jumpStandingDelay : 0.0f;
        if (Animator* a = this->CharacterAnimator()) {
            if (a->HasParameter(CharacterAnimatorParameters::Jump)) a->SetTrigger(CharacterAnimatorParameters::Jump);
        }
        this->onJump.Invoke();
    }
    void Roll() override {
        if (this->isRolling && !this->canRollAgain) return;
        this->SpendStamina(this->rollStamina);
        this->isCrouching = false;
        this->StartRoll(this->inputMagnitude > 0.1f ? this->moveDirection : this->CharacterTransform().Forward());
        this->onRoll.Invoke();
    }
    // Sprint stays on after the input is released with useContinuousSprint, until the
    // character stops or runs out of stamina.
    void Sprint(bool value) override {
        const bool canSprint = this->currentStamina > 0.0f && this->inputMagnitude > 0.1f && !this->customAction &&
                               !(this->sprintOnlyFree && this->isStrafing);
        if (value && canSprint) {
            if (this->isCrouching && this->CanStandUp()) this->isCrouching = false;
            if (!this->isCrouching) this->isSprinting = true;
        } else if (!canSprint || !this->useContinuousSprint) {
            this->isSprinting = false;
        }
    }
    void Crouch() override {
        if (this->isCrouching) {
            if (this->CanStandUp()) this->isCrouching = false;
        } else if (this->isGrounded && !this->customAction) {
            this->isCrouching = true;
            this->isSprinting = false;
        }
    }
    void Strafe() override { SetStrafing(!this->isStrafing); }
    void SetStrafing(bool value) override {
        if (this->locomotionType == LocomotionType::OnlyStrafe) value = true;
        if (this->locomotionType == LocomotionType::OnlyFree) value = false;
        this->isStrafing = value;
        if (value && this->sprintOnlyFree) this->isSprinting = false;
    }

    // ---- direction and rotation ----
    void UpdateMoveDirection(const Transform* reference) override {
        this->inputMagnitude = MathUtil::Clamp01(Vec3(this->input.x, 0.0f, this->input.z).Length());
        if (this->inputMagnitude <= 0.01f) {
            this->moveDirection = Vec3::Zero();
        } else if (reference == nullptr || this->rotateByWorld) {
            this->moveDirection = Vec3(this->input.x, 0.0f, this->input.z);
        } else {
            Vec3 forward = reference->Forward();
            forward.y = 0.0f;
            forward = forward.Normalized();
            const Vec3 right = Vec3::Cross(Vec3::Up(), forward);
            this->moveDirection = forward * this->input.z + right * this->input.x;
        }
        if (this->moveDirection.SqrLength() > 1.0f) this->moveDirection = this->moveDirection.Normalized();
        if (reference != nullptr) {
            headingReference_ = reference->Forward();
            headingReference_.y = 0.0f;
        }
    }
    void RotateToDirection(const Vec3& direction) override { this->RotateToDirectionNow(direction); }

    // ---- locomotion ----
    // The speed by mode, then the movement itself.
    virtual void ControlLocomotionType() {
        if (this->IsDead() || this->isRagdolled) {
            this->MoveCharacter(Vec3::Zero());
            return;
        }
        if (this->isSprinting && this->inputMagnitude <= 0.1f) this->isSprinting = false;
        this->SetControllerMoveSpeed(this->CurrentMovementSpeed());
        this->MoveCharacter(this->moveDirection);
    }
    // Free: toward the movement. Strafe: with the reference's heading.
    virtual void ControlRotationType() {
        if (this->lockRotation || this->customAction || this->isRagdolled || this->IsDead() || this->isRolling) return;
        if (!this->isGrounded && !this->jumpAndRotate) return;
        const MovementSpeed& speed = this->CurrentMovementSpeed();
        const bool moving = this->inputMagnitude > 0.1f && !this->lockMovement;
        if (this->isStrafing) {
            if ((moving || speed.rotateWithCamera) && headingReference_.SqrLength() > 1e-8f)
                this->RotateTowards(headingReference_, speed.rotationSpeed);
            return;
        }
        if (moving)
            this->RotateTowards(this->moveDirection, speed.rotationSpeed);
        else if (speed.rotateWithCamera && headingReference_.SqrLength() > 1e-8f)
            this->RotateTowards(headingReference_, speed.rotationSpeed);
    }

protected:
    // The reference's flat forward as of the last UpdateMoveDirection (zero before any).
    Vec3 headingReference_;
};

}  // namespace varn
