/*
 * Moves a character on, along and off ladders. Update reads the inputs, while PhysicsUpdate does
 * the moving: ContinueEntry during isEnterLadder, then UseLadder during isUsingLadder.
 * TriggerEnterLadder takes over the controller, gravity and animator flag, and TriggerExitLadder
 * gives all three back, so every way off the ladder has to go through it. The trigger callbacks
 * touch only targetLadder and the automatic mount, never a climb in progress.
 */
#include "packages/character/LadderAction.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/CharacterMotor.h"
#include "packages/character/TriggerLadderAction.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

VARN_REGISTER(LadderAction, Component) {
    type.Field("climbSpeed", &LadderAction::climbSpeed);
    type.Field("enterDuration", &LadderAction::enterDuration);
    type.Field("targetLadder", &LadderAction::targetLadder);
    type.Field("currentLadder", &LadderAction::currentLadder);
    type.Field("isUsingLadder", &LadderAction::isUsingLadder);
    type.Field("isEnterLadder", &LadderAction::isEnterLadder);
    type.Operation("TriggerEnterLadder", &LadderAction::TriggerEnterLadder);
    type.Operation("TriggerExitLadder", &LadderAction::TriggerExitLadder);
}

CharacterMotor* LadderAction::Controller() const {
    return Object().GetComponent<CharacterMotor>();
}

void LadderAction::OnTriggerEnter(Collider& other) {
    if (TriggerLadderAction* ladder = other.Object().GetComponent<TriggerLadderAction>()) {
        targetLadder = ladder;
        autoMountArmed_ = true;
    }
}

void LadderAction::OnTriggerExit(Collider& other) {
    const TriggerLadderAction* ladder = other.Object().GetComponent<TriggerLadderAction>();
    // Only the ladder that is still the target is cleared, so leaving an old ladder after touching
    // a new one keeps the new one.
    if (ladder != nullptr && targetLadder.Get() == ladder) targetLadder = nullptr;
}

void LadderAction::Update() {
    EnterLadderInput();
    ExitLadderInput();
}

void LadderAction::EnterLadderInput() {
    TriggerLadderAction* ladder = targetLadder.Get();
    const CharacterMotor* controller = Controller();
    // customAction may also be held by another action, such as a GenericAction, and mounting waits
    // until it is released.
    if (ladder == nullptr || controller == nullptr || controller->customAction) return;
    if (isEnterLadder || isUsingLadder) return;
    // An automatic ladder mounts once per touch, so that letting go does not grab it again.
    if ((ladder->autoAction && autoMountArmed_) || enterInput.GetButtonDown()) TriggerEnterLadder();
}

void LadderAction::TriggerEnterLadder() {
    CharacterMotor* controller = Controller();
    if (!targetLadder || controller == nullptr) return;
    // A separate reference, because climbing out of the trigger clears targetLadder while the exit
    // point is still needed.
    currentLadder = targetLadder;
    autoMountArmed_ = false;
    isEnterLadder = true;
    entryTimer_ = 0.0f;
    entryStart_ = GetTransform().Position();
    controller->customAction = true;
    controller->isJumping = false;
    controller->isSprinting = false;
    SetClimbingBody(true);
    SetAnimatorLadder(true);
    onEnterLadder.Invoke();
}

void LadderAction::ExitLadderInput() {
    // A mount in progress ignores this input, so one key press cannot both mount and let go in the
    // same frame.
    if (isUsingLadder && exitInput.GetButtonDown()) TriggerExitLadder();
}

void LadderAction::TriggerExitLadder() {
    // Makes a repeated call harmless: customAction is not cleared for someone else and
    // onExitLadder is not raised again.
    if (!isUsingLadder && !isEnterLadder) return;
    isUsingLadder = false;
    isEnterLadder = false;
    currentLadder = nullptr;
    if (CharacterMotor* controller = Controller()) controller->customAction = false;
    SetClimbingBody(false);
    SetAnimatorLadder(false);
    onExitLadder.Invoke();
}

void LadderAction::PhysicsUpdate() {
    if (isEnterLadder)
        ContinueEntry();
    else if (isUsingLadder)
        UseLadder();
}

void LadderAction::ContinueEntry() {
    const TriggerLadderAction* ladder = currentLadder.Get();
    const SceneObject* point = ladder != nullptr ? ladder->matchTargetEnter.Get() : nullptr;
    entryTimer_ += Time::DeltaTime();
    // With enterDuration 0.5 and steps of 0.125, t runs 0.25, 0.5, 0.75, 1. A duration of 0 gives
    // 1 at once and avoids the division.
    const float t = enterDuration > 0.0f ? MathUtil::Clamp01(entryTimer_ / enterDuration) : 1.0f;
    Transform& own = GetTransform();
    if (point != nullptr) {
        // Blends from the fixed starting position, not the current one, so the move is even. The
        // rotation is taken over whole on the first step. Without an entry point the character
        // stays put and climbing starts when the time is up.
        own.SetPosition(Vec3::Lerp(entryStart_, point->GetTransform().Position(), t));
        own.SetRotation(point->GetTransform().Rotation());
    }
    if (t >= 1.0f) {
        isEnterLadder = false;
        isUsingLadder = true;
    }
}

void LadderAction::UseLadder() {
    CharacterMotor* controller = Controller();
    Rigidbody* body = controller != nullptr ? controller->Body() : nullptr;
    if (controller == nullptr || body == nullptr) return;
    const float climb = MathUtil::Clamp(controller->input.z, -1.0f, 1.0f);
    // Replaces the whole velocity each step, so there is no sideways drift and no input means
    // hanging still. Input 0.5 at climbSpeed 2 rises at 1 unit per second.
    body->velocity = Vec3(0.0f, climb * climbSpeed, 0.0f);
    const TriggerLadderAction* ladder = currentLadder.Get();
    const SceneObject* top = ladder != nullptr ? ladder->topExitPoint.Get() : nullptr;
    // Upward input is required, so a character at or above the exit point can still climb down.
    // Without an exit point there is no step-off at the top.
    if (top != nullptr && climb > 0.0f && GetTransform().Position().y >= top->GetTransform().Position().y) {
        GetTransform().SetPosition(top->GetTransform().Position());
        body->velocity = Vec3::Zero();
        TriggerExitLadder();
        return;
    }
    // Downward input is required here because a character that has just mounted at the bottom may
    // still be close enough to the ground to pass the distance test.
    if (climb < 0.0f && controller->GroundDistance() <= controller->groundMinDistance) TriggerExitLadder();
}

void LadderAction::SetClimbingBody(bool climbing) {
    CharacterMotor* controller = Controller();
    Rigidbody* body = controller != nullptr ? controller->Body() : nullptr;
    if (body == nullptr) return;
    body->useGravity = !climbing;
    // Cleared both ways: a fall or run does not carry onto the ladder, nor climbing speed off it.
    body->velocity = Vec3::Zero();
}

void LadderAction::SetAnimatorLadder(bool value) {
    const CharacterMotor* controller = Controller();
    Animator* animator = controller != nullptr ? controller->CharacterAnimator() : nullptr;
    if (animator != nullptr && animator->HasParameter(CharacterAnimatorParameters::IsUsingLadder))
        animator->SetBool(CharacterAnimatorParameters::IsUsingLadder, value);
}

}  // namespace varn
