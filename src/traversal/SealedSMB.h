#pragma once

#include "platform/animation/StateMachineBehaviour.h"

namespace varn {

// The base of the package's state behaviours: the callback forms without the controller are
// sealed empty, so descendants react only to the forms that carry the controller.
class SealedSMB : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) final {}
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) final {}
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) final {}
    void OnStateMachineEnter(Animator&, int) final {}
    void OnStateMachineExit(Animator&, int) final {}

    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateMachineEnter;
    using StateMachineBehaviour::OnStateMachineExit;
    using StateMachineBehaviour::OnStateUpdate;

protected:
    SealedSMB() = default;
};

}  // namespace varn
