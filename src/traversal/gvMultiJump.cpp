/*
 * Counts jumps and passes the allowed ones on to the CharacterMotor. A start-up sequence finds the
 * input component and hooks OnUpdate to its event; each update then resets the count after a
 * landing and reads the button. Button presses and outside calls meet in Jump, which tests the
 * conditions before acting. Until start-up has set tpInput, Controller() returns null and jumps
 * are refused.
 */
#include "traversal/gvMultiJump.h"

#include "packages/character/CharacterMotor.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void gvMultiJump::OnStart() {
    StartSequence(StartUp());
}

Sequence gvMultiJump::StartUp() {
    co_await WaitEndOfFrame();
    ThirdPersonInput* input = Object().GetComponent<ThirdPersonInput>();
    if (input == nullptr) co_return;
    tpInput = input;
    Subscribe(*input);
    if (const CharacterMotor* controller = Controller()) {
        // Both values are copied once, so later changes on the controller are not followed. A
        // standing delay of 0.25 gives a window of 0.35 s.
        jumpInputDealy = controller->jumpStandingDelay + 0.1f;
        oldJumpTimer = controller->jumpTimer;
    }
    SetAvailable(maxJumpCount.origin > 0);
}

void gvMultiJump::Subscribe(ThirdPersonInput& input) {
    // Removing first keeps a second start-up (a re-enabled hero) from stepping twice a frame.
    input.onUpdate.RemoveListeners(this);
    // The callback resolves a Ref on each call and skips the step when it comes back null, instead
    // of relying on a raw pointer.
    const Ref<gvMultiJump> self(this);
    input.onUpdate.AddListener(
        [self] {
            if (gvMultiJump* multiJump = self.Get()) multiJump->OnUpdate();
        },
        this);
}

void gvMultiJump::OnDestroy() {
    if (ThirdPersonInput* input = tpInput.Get()) input->onUpdate.RemoveListeners(this);
}

CharacterMotor* gvMultiJump::Controller() const {
    const ThirdPersonInput* input = tpInput.Get();
    return input != nullptr ? input->Controller() : nullptr;
}

void gvMultiJump::OnUpdate() {
    // This overwrites whatever was set from outside since the last update; availability follows
    // the maximum alone.
    SetAvailable(maxJumpCount.origin > 0);
    if (!IsAvailable()) return;
    if (Time::GameTime() - jumpInputDealyTimestamp < jumpInputDealy) return;
    const CharacterMotor* controller = Controller();
    if (controller == nullptr) return;
    // Without this reset the count would stay at its last value after landing, and the next jump
    // would be judged as an air jump.
    if (!controller->isJumping && maxJumpCount.current >= 1 && controller->isGrounded) maxJumpCount.current = 0;
    MultiJumpInput();
}

void gvMultiJump::MultiJumpInput() {
    if (jumpInput.IsEnabled() && jumpInput.GetButtonDown()) Jump(true);
}

// The wait after a ground jump applies to the button only, because OnUpdate tests it; a direct
// call can jump within that time.
void gvMultiJump::Jump(bool /*value*/) {
    CharacterMotor* controller = Controller();
    if (controller == nullptr || !MultiJumpConditions()) return;
    CheckChainedAction();
    // Only the first jump of a series starts the window, so later jumps do not delay one another.
    if (maxJumpCount.current == 0) jumpInputDealyTimestamp = Time::GameTime();
    // Listeners run before the count goes up and before the controller jumps, so they still see
    // the state the jump starts from.
    OnMultiJump.Invoke(*this, maxJumpCount.current);
    ++maxJumpCount.current;
    controller->Jump(true);
}

void gvMultiJump::CheckChainedAction() {
    // Puts back the timer value saved at start-up, so that a jump made during another one does not
    // start from a partly used timer.
    if (CharacterMotor* controller = Controller()) controller->jumpTimer = oldJumpTimer;
}

bool gvMultiJump::MultiJumpConditions() {
    DebugMultiJumpCondition();
    // Cleared first, so each early return below leaves the flag false.
    canStartAction = false;
    const CharacterMotor* controller = Controller();
    if (controller == nullptr || controller->customAction) return false;
    // With a maximum of 3, count 0 needs the ground, counts 1 and 2 pass in the air and 3 is
    // refused. A hero who walks off a ledge is still at 0 and so cannot jump until landing.
    if (maxJumpCount.current == 0 ? !controller->isGrounded : maxJumpCount.current >= maxJumpCount.origin) return false;
    if (!allowFromCrouch && controller->isCrouching) return false;
    if (controller->groundAngle >= controller->slopeLimit) return false;
    if (controller->currentStamina < controller->jumpStamina) return false;
    canStartAction = !controller->isRolling;
    return canStartAction;
}

// The tests follow the order of those in MultiJumpConditions and only the first match is logged. A
// rule changed there has to be changed here too, or the log will give the wrong reason.
void gvMultiJump::DebugMultiJumpCondition() {
    const CharacterMotor* controller = Controller();
    if (!debugMode || controller == nullptr) return;
    const char* reason = nullptr;
    if (controller->customAction) {
        reason = "[KLT-MultiJump] Not allowed during CustomAction";
    } else if (maxJumpCount.current == 0 && !controller->isGrounded) {
        reason = "[KLT-MultiJump] MultiJump must be started on the ground";
    } else if (maxJumpCount.current >= maxJumpCount.origin) {
        reason = "[KLT-MultiJump] MultiJump count exceeded";
    } else if (!allowFromCrouch && controller->isCrouching) {
        reason = "[KLT-MultiJump] Not allowed during Crouching";
    } else if (controller->groundAngle >= controller->slopeLimit) {
        reason = "[KLT-MultiJump] Ground angle exceeds the Slope Limit";
    } else if (controller->currentStamina < controller->jumpStamina) {
        reason = "[KLT-MultiJump] Stamina is not enough";
    } else if (controller->isRolling) {
        reason = "[KLT-MultiJump] Not allowed during Rolling";
    }
    if (reason != nullptr) Log::Warning(reason);
}

VARN_REGISTER(gvMultiJump, Component) {
    type.Property("maxJumpCount", &gvMultiJump::MaxJumpOrigin, &gvMultiJump::SetMaxJumpOrigin);
    type.Property("jumpCount", &gvMultiJump::JumpCount, &gvMultiJump::SetJumpCount);
    type.Field("chainedAction", &gvMultiJump::chainedAction);
    type.Field("allowFromCrouch", &gvMultiJump::allowFromCrouch);
    type.Field("debugMode", &gvMultiJump::debugMode);
    type.Field("isAvailable", &gvMultiJump::isAvailable);
    type.Field("canStartAction", &gvMultiJump::canStartAction);
    type.Field("tpInput", &gvMultiJump::tpInput);
    type.Field("jumpInputDealy", &gvMultiJump::jumpInputDealy);
    type.Field("jumpInputDealyTimestamp", &gvMultiJump::jumpInputDealyTimestamp);
    type.Field("oldJumpTimer", &gvMultiJump::oldJumpTimer);
    type.Operation("Jump", &gvMultiJump::Jump);
}

}  // namespace varn
