// The throw and the pull of the grappling rope, and the ways they end.
#include <cmath>

#include "packages/character/CharacterMotor.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/KLTMath.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvSpringRope.h"

namespace varn {

void gvGrapplingRope::ThrowRope() {
    // A throw animation still fading out after a cancel must not throw again.
    if (grapplingRopeState_ != GrapplingRopeStateType::Throw) return;
    if (!useUnlimitedRope) {
        // The rope is spent when it leaves the hand, so a throw cancelled before this call is
        // free. The floor keeps an empty supply at 0.
        ropeAmount = MathUtil::Max(ropeAmount - 1, 0);
        if (gvGrapplingRopeUI* ui = GrapplingRopeUI()) ui->UpdateAmount(ropeAmount, ropeMaxAmount);
    }
    isThrowing = true;
    PlayWithRandomPitch(acThrowRope);
    if (gvSpringRope* rope = springRope.Get()) rope->Throw(aimPosition);
}

// Switches the hero from player control to the scripted pull: locks the input and the controller,
// fixes the path's two ends, then lets PhysicsUpdate take over. RestoreController undoes the locks
// when the pull ends.
void gvGrapplingRope::ReadyToGrappleRope() {
    // Only a throw turns into a pull: a late call from an animation that was cancelled is ignored.
    if (grapplingRopeState_ != GrapplingRopeStateType::Throw) return;
    CharacterMotor* controller = Controller();
    ThirdPersonInput* input = tpInput.Get();
    gvSpringRope* rope = springRope.Get();
    // Tested before anything is locked, so a missing companion leaves the hero under the player's
    // control.
    if (controller == nullptr || input == nullptr || rope == nullptr) return;

    CheckChainedAction();
    input->SetLockAllInput(true);
    controller->disableAnimations = true;
    controller->isGrounded = true;
    // With the ground check off, the grounded flag set above holds for the whole pull.
    controller->disableCheckGround = true;
    controller->ResetInputAnimatorParameters();
    // StepPull places the hero directly, so gravity must not build up a fall speed between steps.
    if (Rigidbody* body = Body()) body->useGravity = false;
    PlayWithRandomPitch(acStartGrappling);

    // Leaving Throw makes a repeated animation call return early and stops Update from writing the
    // vertical velocity.
    SetGrapplingRopeState(GrapplingRopeStateType::GrapplingMove);
    Animator* animator = controller->CharacterAnimator();
    if (animator != nullptr) animator->CrossFadeInFixedTime(kMoveState, 0.1f);

    startPosition = GetTransform().Position();
    timer = 0.0f;
    // The end point lies one capsule height above the hook: a hook at height 12 and a capsule of
    // 1.8 give 13.8.
    targetPosition = rope->targetPosition + Vec3::Up() * controller->CapsuleHeight();
    isThrowing = false;
    // Stays fixed during the pull and sets its speed and duration, while remainDistance is
    // measured anew each step.
    targetDistance = Vec3::Distance(startPosition, targetPosition);
    isOnMoveAction = true;

    controller->isCrouching = true;
    if (animator != nullptr) animator->SetBool("IsCrouching", true);
    input->ChangeCameraState(cameraState, true);
}

void gvGrapplingRope::PhysicsUpdate() {
    if (!isOnMoveAction) return;
    CharacterMotor* controller = Controller();
    if (controller == nullptr || controller->IsDead()) {
        FinishGrapplingMove(false);
        return;
    }
    Transform& hero = GetTransform();
    const float height = hero.Position().y;
    if (height > controller->heightReached) controller->heightReached = height;

    const float step = Time::DeltaTime();
    // Measured before this step's move, so an arrival is noticed on the following physics step.
    remainDistance = Vec3::Distance(hero.Position(), targetPosition);
    timer += step;
    if (remainDistance <= colliderRadius) {
        FinishGrapplingMove(false);
        return;
    }
    if (grapplingStamina > 0.0f) {
        if (controller->currentStamina <= 0.0f) {
            FinishGrapplingMove(false);
            return;
        }
        // The drain follows the empty test, so the step that uses up the stamina still moves the
        // hero.
        controller->ReduceStamina(grapplingStamina, true);
        controller->currentStaminaRecoveryDelay = staminaRecoveryDelay;
    }
    StepPull(step);
}

// Depends only on the fixed length, so repeated calls keep the same speed. A pull of 20 units runs
// at 10 and takes 2 seconds; one of 30 runs at 50 and takes 0.6.
void gvGrapplingRope::ChooseSpeedBand() {
    if (targetDistance <= 20.0f) {
        moveSpeed = 10.0f;
    } else if (targetDistance < 50.0f) {
        moveSpeed = 50.0f;
    } else if (targetDistance > 50.0f) {
        moveSpeed = 100.0f;
    }
}

// Computes the position from the timer rather than from the last position, so the lead and the
// lift do not add up over steps. With length 30 and speed 50, a timer of 0.57 gives t = 0.95 and a
// point 28.5 along; a step of 0.02 with the default curve's 1.5 leads it by 1.5, right to the
// target.
void gvGrapplingRope::StepPull(float step) {
    ChooseSpeedBand();
    // A pull of no length is over at once (its arrival test has already passed).
    const float t = targetDistance > 0.0f ? KLTMath::Remap(timer, 0.0f, targetDistance / moveSpeed, 0.0f, 1.0f) : 1.0f;
    const Vec3 onPath = Vec3::Lerp(startPosition, targetPosition, MathUtil::Clamp01(t));
    const Vec3 led = Vec3::MoveTowards(onPath, targetPosition, step * moveSpeed * moveSpeedCurve.Evaluate(t));
    // The lift is in world units and does not grow with the pull's length: the default curve peaks
    // at 0.06.
    newPosition = led + Vec3::Up() * offsetYCurve.Evaluate(t);

    Transform& hero = GetTransform();
    hero.SetPosition(newPosition);
    // Only the drawn rope is let go here; the pull goes on until PhysicsUpdate sees the hero
    // within reach or another end condition.
    if (t >= 1.0f) ReleaseHook(false);
    const Vec3 euler = hero.EulerAngles();
    // Clears the pitch and keeps yaw and roll.
    hero.SetEulerAngles(Vec3(0.0f, euler.y, euler.z));
    OnMoving.Invoke(*this);
}

void gvGrapplingRope::ReleaseHook(bool immediate) {
    if (gvSpringRope* rope = springRope.Get()) rope->Release(immediate);
}

void gvGrapplingRope::FinishGrapplingMove(bool byForce) {
    if (byForce) remainDistance = colliderRadius;
    if (!isOnMoveAction) {
        Log::Error("FinishGrapplingMove");
        return;
    }
    // Cleared before the events fire, so a listener that calls back in only reaches the log line
    // above.
    isOnMoveAction = false;
    ReleaseHook(true);
    isThrowing = false;
    StopAudio();
    SetOnAction(false);
    SetGrapplingRopeState(GrapplingRopeStateType::None);
    RestoreController(true);
    // Raised last, when the hero is already back under the player's control.
    OnFinishAction.Invoke(*this);
}

void gvGrapplingRope::Interrupt() {
    if (grapplingRopeState_ == GrapplingRopeStateType::None) return;
    // Set first, so a listener that interrupts again from OnCancelAction returns at the guard.
    SetGrapplingRopeState(GrapplingRopeStateType::None);
    SetOnAction(false);
    StopAudio();
    remainDistance = colliderRadius;
    ReleaseHook(true);
    isThrowing = false;
    isOnMoveAction = false;
    // Raises OnCancelAction and, being virtual, also lets the weapon variants unlock their inputs;
    // the controller is restored only afterwards.
    SetAimingMode(false, true);
    RestoreController(false);
}

// Gives the hero back to the controller and the player. A finished pull lands the hero
// (grounded, so it does not count as falling from the pull); an interrupt leaves grounded
// to the ground check.
void gvGrapplingRope::RestoreController(bool groundedOnFinish) {
    CharacterMotor* controller = Controller();
    ThirdPersonInput* input = tpInput.Get();
    if (controller != nullptr) {
        controller->isCrouching = false;
        controller->isJumping = false;
        controller->isSprinting = false;
        controller->isStrafing = false;
    }
    if (input != nullptr) {
        input->SetLockAllInput(false);
        input->lockMoveInput = false;
    }
    if (controller != nullptr) {
        controller->lockMovement = false;
        controller->lockRotation = false;
        controller->disableAnimations = false;
        // Must precede the ground check's return on the next line, so that the check starts from a
        // grounded hero.
        if (groundedOnFinish) controller->isGrounded = true;
        controller->disableCheckGround = false;
        controller->ResetInputAnimatorParameters();
        if (Rigidbody* body = Body()) body->useGravity = true;
    }
    if (input != nullptr) input->ResetCameraState();
}

}  // namespace varn
