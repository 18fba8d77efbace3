#pragma once

#include "traversal/SealedSMB.h"

namespace varn {

// Sets the game's time scale when its state is entered, exited, or passes a point of its
// normalised time. The normalised-time form fires once per state entry: the flag is armed
// again each time the state is entered.
class gvTimeScaleSMB : public SealedSMB {
public:
    enum class TriggerType { EnterState = 0, NormalizedTime = 1, ExitState = 2 };

    TriggerType triggerType = TriggerType::EnterState;
    float normalizedTime = 0.5f;
    float targetTimeScale = 1.0f;
    bool hasTriggered = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer,
                      const AnimatorController& controller) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer,
                       const AnimatorController& controller) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer,
                     const AnimatorController& controller) override;

    virtual void SetTimeScale();

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateUpdate;
};

}  // namespace varn
