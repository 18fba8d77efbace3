// The frame step of the grappling rope: input, aiming and targeting.
#include "packages/character/CharacterMotor.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvThirdPersonMotor.h"

namespace varn {

// Runs one frame of the ability: input first, then turning, then targeting. The order matters,
// because a press changes isAiming and the later steps act on the new value in the same frame.
void gvGrapplingRope::Update() {
    if (!IsAvailable()) return;
    CharacterMotor* controller = Controller();
    // The controller went away after start-up: nothing can be driven any more.
    if (controller == nullptr || tpInput.Get() == nullptr) return;
    if (controller->customAction) return;
    if (controller->IsDead()) {
        // Neither call clears isOnMoveAction, so a pull that is running at death is still closed
        // by PhysicsUpdate, which tests for death itself.
        SetAimingMode(false, true);
        ReleaseHook(true);
        return;
    }
    if (!IsAvailable()) return;
    if (gvGrapplingRopeUI* ui = GrapplingRopeUI()) ui->SetActive(!useUnlimitedRope);
    // An exhausted hero skips the rest of the frame, the cancel input included; a running pull is
    // ended by PhysicsUpdate. A rope that costs no stamina skips this test.
    if (grapplingStamina > 0.0f && controller->currentStamina <= 0.0f) return;
    UpdateThrowInput();
    UpdateCancelInput();
    if (grapplingRopeState_ == GrapplingRopeStateType::Throw && gravityMultiplier != 1.0f) {
        // Rewritten each frame of the throw, so a fall speed of -8 is replaced by 0.5 with the
        // default setting rather than scaled to -4.
        if (Rigidbody* body = Body()) body->velocity.y = gravityMultiplier;
    }
    MoveAndRotate();
    // A throw has cleared isAiming by now, which freezes aimPosition at the point the player chose
    // until ThrowRope uses it.
    if (isAiming) UpdateAimPosition();
}

bool gvGrapplingRope::GrapplingRopeAimingCondition() const {
    return !isAiming && !isThrowing;
}

bool gvGrapplingRope::GrapplingRopeThrowCondition() const {
    // isValidTarget comes from the previous frame's UpdateAimPosition, since targeting runs after
    // input. Starting to aim refreshes it in the same frame, so a result left from an earlier aim
    // is not used.
    return isAiming && isValidTarget && !isThrowing;
}

void gvGrapplingRope::UpdateThrowInput() {
    if (grapplingRopeState_ == GrapplingRopeStateType::GrapplingMove) return;
    const bool aimEnabled = aimInput.IsEnabled();
    if (aimEnabled && aimInput.GetButtonDown() && GrapplingRopeAimingCondition()) {
        // The supply is tested here but spent in ThrowRope, so aiming and cancelling costs no
        // rope.
        if (!useUnlimitedRope && ropeAmount <= 0) {
            OnRopeEmpty.Invoke(*this);
            return;
        }
        if (!aimingCameraState.empty()) tpInput->ChangeCameraState(aimingCameraState, false);
        SetAimingMode(true, false);
        // Without this return the same press would reach the toggle branch below, find isAiming
        // set and cancel the aim at once.
        return;
    }
    if (aimEnabled && aimInput.GetButtonUp() && aimHoldingButton && isAiming) {
        CancelAiming();
    } else if (throwInput.IsEnabled() && throwInput.GetButtonDown() && GrapplingRopeThrowCondition()) {
        isAiming = false;
        // Set before the animation calls ThrowRope, so no new aim can start in between and the
        // hero keeps turning with the camera.
        isThrowing = true;
        // Passing false for isCancled keeps isOnAction set and OnCancelAction silent, so the
        // cancel input can still interrupt the throw.
        SetAimingMode(false, false);
        tpInput->ResetCameraState();
        SetGrapplingRopeState(GrapplingRopeStateType::Throw);
    } else if (aimEnabled && aimInput.GetButtonDown() && !aimHoldingButton && isAiming) {
        CancelAiming();
    }
}

void gvGrapplingRope::CancelAiming() {
    tpInput->ResetCameraState();
    SetAimingMode(false, true);
}

void gvGrapplingRope::UpdateCancelInput() {
    // isOnAction stays set from the start of aiming through the throw and the pull, so one button
    // aborts all three.
    if (cancelInput.IsEnabled() && cancelInput.GetButtonDown() && isOnAction) Interrupt();
}

void gvGrapplingRope::SetAimingMode(bool enable, bool isCancled) {
    ThirdPersonInput* input = tpInput.Get();
    CharacterMotor* controller = Controller();
    if (input == nullptr || controller == nullptr) return;
    isAiming = enable;
    input->SetStrafeLocomotion(enable);
    if (gvScreenCrosshair* crosshair = ScreenCrosshair()) crosshair->SetActiveAim(enable);
    if (enable) {
        if (!canMoveOnAiming) {
            input->SetLockBasicInput(true);
            controller->lockMovement = true;
        }
        SetOnAction(true);
        SetGrapplingRopeState(GrapplingRopeStateType::Aiming);
        OnStartAction.Invoke(*this);
        return;
    }
    // Released without testing canMoveOnAiming, so changing that setting during an aim cannot
    // leave the hero locked.
    input->SetLockBasicInput(false);
    controller->lockMovement = false;
    if (isCancled) {
        SetOnAction(false);
        SetGrapplingRopeState(GrapplingRopeStateType::None);
        OnCancelAction.Invoke(*this);
    }
}

void gvGrapplingRope::MoveAndRotate() {
    if (!isAiming && !isThrowing) return;
    if (canMoveOnAiming) tpInput->MoveInput();
    TurnToCamera();
}

void gvGrapplingRope::TurnToCamera() {
    const Camera* camera = MainCamera();
    CharacterMotor* controller = Controller();
    if (camera == nullptr || controller == nullptr) return;
    const Vec3 forward = camera->GetTransform().Forward();
    if (auto* motor = dynamic_cast<gvThirdPersonMotor*>(controller)) {
        motor->RotateToDirection(forward, true);
    } else {
        controller->RotateToDirection(forward);
    }
}

// The camera looks past the hero's shoulder, so the ray may pass through the hero first: the
// nearest surface that is not the hero is the target, and the hero's own body when the ray
// meets nothing else.
void gvGrapplingRope::UpdateAimPosition() {
    // The default point at full reach stands when both rays miss.
    aimPosition = AimPoint();
    const Camera* camera = MainCamera();
    RaycastHit hit;
    const Vec3 origin = camera != nullptr ? camera->GetTransform().Position() : GetTransform().Position();
    const Vec3 direction = AimDirection();
    // The second ray runs only when the first finds nothing, so a hit on the hero cannot overwrite
    // a hit on the scene.
    isValidTarget = Physics::Raycast(origin, direction, hit, distanceLimit.max, targetLayerMask,
                                     QueryTriggerInteraction::UseGlobal, &Object()) ||
                    Physics::Raycast(origin, direction, hit, distanceLimit.max, targetLayerMask);
    if (isValidTarget) aimPosition = hit.point;
    if (gvScreenCrosshair* crosshair = ScreenCrosshair()) crosshair->SetAimToCenter(isValidTarget);
}

}  // namespace varn
