#pragma once

#include <string>

#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"
#include "traversal/KLTIntCounter.h"

namespace varn {

class CharacterMotor;
class ThirdPersonInput;

// Jumps in the air: one jump from the ground and more before landing, up to
// maxJumpCount.origin in all (3 by default). It takes over jumping on its object: the
// traversal input layer skips the package's jump input while a multi-jump is present,
// and every jump, the ground jump included, goes through the rules below; the impulse, its
// animation and its stamina cost stay with the controller's own Jump.
//
// It runs from the input component's per-frame event (before the input's own handling).
// Right after a ground jump there is a window (the controller's jump standing delay + 0.1 s)
// with no further jump and no landing reset, so the take-off frames, still grounded, do not
// reset the count. Setting maxJumpCount.origin to 0 turns it off at once.
class gvMultiJump : public Component {
    VARN_COMPONENT(gvMultiJump)

    InputBinding jumpInput{"Space", "X", "X"};
    KLTIntCounter maxJumpCount{3, 0};
    std::string chainedAction = "Chained-Actions are provided as an option";
    bool allowFromCrouch = true;
    // Raised at each jump with the number of jumps made before it (0 for the ground jump).
    UiEvent<int> OnMultiJump;
    // A refused jump logs its reason as a warning.
    bool debugMode = false;
    bool isAvailable = false;
    bool canStartAction = false;
    Ref<ThirdPersonInput> tpInput;
    float jumpInputDealy = 0.1f;
    float jumpInputDealyTimestamp = 0.0f;
    float oldJumpTimer = 0.0f;

    void OnStart() override;
    void OnDestroy() override;

    // ---- virtual hooks ----
    virtual bool IsAvailable() const { return isAvailable; }
    virtual void SetAvailable(bool value) { isAvailable = value; }
    virtual Sequence StartUp();
    // The per-frame step, raised by the input component.
    virtual void OnUpdate();
    virtual void MultiJumpInput();
    virtual bool MultiJumpConditions();
    virtual void CheckChainedAction();

    // Jumps when the conditions allow (for touch buttons and other components; the
    // argument is not used).
    void Jump(bool value);
    void JumpNow() { Jump(true); }

    CharacterMotor* Controller() const;

    // The counter's halves as reflected fields ("maxJumpCount" is the origin, "jumpCount"
    // the current count), for scenes and scenarios.
    int MaxJumpOrigin() const { return maxJumpCount.origin; }
    void SetMaxJumpOrigin(int origin) { maxJumpCount.origin = origin; }
    int JumpCount() const { return maxJumpCount.current; }
    void SetJumpCount(int count) { maxJumpCount.current = count; }

private:
    void DebugMultiJumpCondition();
    void Subscribe(ThirdPersonInput& input);
};

}  // namespace varn
