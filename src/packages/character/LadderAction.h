#pragma once

#include "packages/character/CharacterEvent.h"
#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class CharacterMotor;
class TriggerLadderAction;

// Climbing ladders. On the character, beside its controller: touching a ladder's
// TriggerLadderAction makes it the target ladder; the enter input (or the ladder's
// autoAction) mounts it: the character moves to the ladder's entry point over
// enterDuration, then climbs with the vertical input at climbSpeed, gravity off and the
// controller in a custom action (an automatic ladder mounts once per touch). It steps off at the top exit point when
// its feet reach it, at the bottom when it climbs down onto the ground, or lets go with the exit input.
class LadderAction : public Component {
    VARN_COMPONENT(LadderAction)

    InputBinding enterInput{"E"};
    InputBinding exitInput{"Space"};
    float climbSpeed = 2.0f;
    float enterDuration = 0.3f;

    Ref<TriggerLadderAction> targetLadder;
    Ref<TriggerLadderAction> currentLadder;
    bool isUsingLadder = false;
    // Moving onto the ladder (before climbing starts).
    bool isEnterLadder = false;

    CharacterEvent<> onEnterLadder;
    CharacterEvent<> onExitLadder;

    void Update() override;
    void PhysicsUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // ---- virtual hooks ----
    virtual void EnterLadderInput();
    // Mounts the target ladder.
    virtual void TriggerEnterLadder();
    virtual void ExitLadderInput();
    // Lets go of the ladder (from the top exit point, when reached, or where it is).
    virtual void TriggerExitLadder();
    // One physics step of climbing.
    virtual void UseLadder();

    CharacterMotor* Controller() const;

private:
    void ContinueEntry();
    void SetClimbingBody(bool climbing);
    void SetAnimatorLadder(bool value);

    Vec3 entryStart_;
    float entryTimer_ = 0.0f;
    bool autoMountArmed_ = false;
};

}  // namespace varn
