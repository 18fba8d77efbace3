#pragma once

#include "platform/animation/AnimatorStateInfo.h"

namespace varn {

class Animator;
class AnimatorController;

// A small script object attached to a state or a sub-state-machine of a controller.
// Every animator playing the controller gets its own instance of each attachment (made
// by the attachment's factory when the controller is assigned), so fields hold
// per-character state. A behaviour on a sub-state-machine also hears the state
// callbacks of every state inside it.
//
// Each callback comes in two forms, without and with the controller the animator is
// playing; the animator calls the form without first, then the form with it, on the
// same behaviour, before moving on to the next behaviour.
//
// Timing within a layer's step (see Animator.h for the whole frame):
//  - OnStateEnter: when the state starts: the default state on the first step, a state
//    started by Play, or the destination of a transition at the moment the transition
//    starts (the source is still current then).
//  - OnStateUpdate: every step while the state is current or is the destination of a
//    running transition, the current state first; also on the step it was entered.
//  - OnStateExit: when the state stops: at the end of the transition out of it (after
//    the destination became current), or at once when Play replaces it.
//  - OnStateMachineEnter / OnStateMachineExit: on behaviours of a sub-state-machine,
//    when a transition (or Play) starts that takes the layer into or out of it, before
//    the destination's OnStateEnter; exits innermost first, enters outermost first.
//
// Callbacks may change parameters, call Play or CrossFade (requests are taken up in a
// layer's start phase, so one made from a callback takes effect on the layer's next
// step at the latest), change time scales, or disable and deactivate anything; when the
// animator itself stops being active and enabled, the rest of its step is skipped.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/,
                              const AnimatorController& /*controller*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/,
                               const AnimatorController& /*controller*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/,
                             const AnimatorController& /*controller*/) {}

    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/,
                                     const AnimatorController& /*controller*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/,
                                    const AnimatorController& /*controller*/) {}
};

}  // namespace varn
