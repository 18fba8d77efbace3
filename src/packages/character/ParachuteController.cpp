/*
 * Turns the character's fall into a glide and back by changing the CharacterMotor's own limits.
 * Opening saves the motor's fall limit and air speed and overwrites them; closing writes the saved
 * pair back. While the canopy is open, a physics step either closes it, when gliding is no longer
 * possible, or holds the fall speed. The model, the animator flag and the events follow the same
 * two transitions.
 */
#include "packages/character/ParachuteController.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/CharacterMotor.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

VARN_REGISTER(ParachuteController, Component) {
    type.Field("parachuteModel", &ParachuteController::parachuteModel);
    type.Field("glideFallSpeed", &ParachuteController::glideFallSpeed);
    type.Field("glideMoveSpeed", &ParachuteController::glideMoveSpeed);
    type.Property("isUsingParachute", &ParachuteController::IsUsingParachute);
    type.Operation("OpenParachute", &ParachuteController::OpenParachute);
    type.Operation("CloseParachute", &ParachuteController::CloseParachute);
}

CharacterMotor* ParachuteController::Controller() const {
    return Object().GetComponent<CharacterMotor>();
}

void ParachuteController::OnStart() {
    // Matches the model to the flag, so a canopy left visible in the scene is hidden at the start.
    ShowModel(isUsingParachute);
}

bool ParachuteController::CanOpenParachute() const {
    const CharacterMotor* controller = Controller();
    // Refusing a second opening also protects the saved limits: opening twice would save the
    // glide's values as the motor's own, and closing would then restore those.
    return controller != nullptr && !isUsingParachute && !controller->IsGrounded() && !controller->IsDead() &&
           !controller->customAction;
}

void ParachuteController::OpenParachute() {
    if (!CanOpenParachute()) return;
    CharacterMotor* controller = Controller();
    isUsingParachute = true;
    savedFallLimit_ = controller->limitFallVelocity;
    savedAirSpeed_ = controller->airSpeed;
    // The limit is a vertical velocity, negative when falling: a glideFallSpeed of 3 is stored as
    // -3.
    controller->limitFallVelocity = -glideFallSpeed;
    controller->airSpeed = glideMoveSpeed;
    controller->isJumping = false;
    controller->jumpCounter = 0.0f;
    controller->jumpDelayCounter = 0.0f;
    ShowModel(true);
    SetAnimatorParachute(true);
    onOpenParachute.Invoke();
}

void ParachuteController::CloseParachute() {
    // Without this test, closing before any opening would write the initial zeros of the saved
    // fields into the motor.
    if (!isUsingParachute) return;
    isUsingParachute = false;
    // The motor may be gone, which is one of the reasons PhysicsUpdate closes; the model is still
    // hidden and the event still raised.
    if (CharacterMotor* controller = Controller()) {
        controller->limitFallVelocity = savedFallLimit_;
        controller->airSpeed = savedAirSpeed_;
    }
    ShowModel(false);
    SetAnimatorParachute(false);
    onCloseParachute.Invoke();
}

void ParachuteController::PhysicsUpdate() {
    if (!isUsingParachute) return;
    CharacterMotor* controller = Controller();
    // The conditions for opening can stop holding in mid-glide, so they are tested again on each
    // step before the motor is touched.
    if (controller == nullptr || controller->IsDead() || controller->IsGrounded() || controller->customAction) {
        CloseParachute();
        return;
    }
    // Measuring the fall from the glide keeps the landing harmless.
    controller->heightReached = controller->CharacterTransform().Position().y;
    // Limits the fall only: at the default of 3 a velocity of -8 becomes -3, while -1 or an upward
    // speed is kept.
    if (Rigidbody* body = controller->Body()) body->velocity.y = MathUtil::Max(body->velocity.y, -glideFallSpeed);
}

void ParachuteController::ShowModel(bool visible) {
    if (SceneObject* model = parachuteModel.Get()) {
        if (model->ActiveSelf() != visible) model->SetActive(visible);
    }
}

void ParachuteController::SetAnimatorParachute(bool value) {
    const CharacterMotor* controller = Controller();
    Animator* animator = controller != nullptr ? controller->CharacterAnimator() : nullptr;
    if (animator != nullptr && animator->HasParameter(CharacterAnimatorParameters::IsUsingParachute))
        animator->SetBool(CharacterAnimatorParameters::IsUsingParachute, value);
}

}  // namespace varn
