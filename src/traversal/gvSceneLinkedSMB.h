/*
 * Translates the animator's enter, update and exit callbacks into finer hooks for subclasses,
 * which reach their scene component through behaviour. Two flags carry the progress of a visit
 * from frame to frame, and OnStateUpdate chooses hooks by combining them with the animator's
 * transition state. Each event calls its hook twice, first without and then with the controller,
 * so a subclass that overrides both forms runs both. Initialize has to run before a hook uses
 * behaviour.
 */
#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "traversal/SealedSMB.h"

namespace varn {

// A state behaviour linked to a scene component of type T, which splits the state's life into
// finer phases: entered, the transition into it running, the first frame after that
// transition (post-enter), plain updates, the first frame of the transition out (pre-exit),
// the transition out running, exited. The component links itself once, typically when it
// starts, with Initialize(animator, component).
template <class T>
class gvSceneLinkedSMB : public SealedSMB {
public:
    // Null until Initialize sets it; this class never deletes it.
    T* behaviour = nullptr;
    // Despite the name, this stays true after the first frame: it records that post-enter has been
    // raised since the last enter.
    bool isFirstFrame = false;
    // Set when pre-exit is raised and cleared on exit, so a transition out lasting many frames
    // raises pre-exit once.
    bool isLastFrame = false;

    // Links every behaviour linked to components of type T on the animator to the component.
    static void Initialize(Animator& animator, T* component) {
        std::vector<gvSceneLinkedSMB*> found;
        animator.GetBehaviours(found);
        for (gvSceneLinkedSMB* linked : found) {
            // Set before OnStart so that the hook can already use the component. Calling
            // Initialize again replaces the link and runs OnStart again.
            linked->behaviour = component;
            linked->OnStart(animator);
        }
    }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer,
                      const AnimatorController& controller) final {
        isFirstFrame = false;
        OnSLStateEnter(animator, state, layer);
        OnSLStateEnter(animator, state, layer, controller);
    }

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer,
                       const AnimatorController& controller) final {
        // While the object is inactive no update hook runs and both flags keep their values.
        if (!animator.Object().ActiveInHierarchy()) return;
        const bool inTransition = animator.IsInTransition(layer);
        // During a transition the state being entered is the animator's next state and the one
        // being left is its current state; the path hashes tell which of the two this is.
        if (inTransition && animator.GetNextAnimatorStateInfo(layer).fullPathHash == state.fullPathHash) {
            OnSLTransitionToStateUpdate(animator, state, layer);
            OnSLTransitionToStateUpdate(animator, state, layer, controller);
        }
        // Must stay ahead of the post-enter block, which sets the flag; otherwise both hooks would
        // run in the same frame. A typical visit gives transition-to on frames 1 and 2, post-enter
        // on 3, plain updates from 4, then pre-exit together with the first transition-from.
        if (!inTransition && isFirstFrame) {
            OnSLStateNoTransitionUpdate(animator, state, layer);
            OnSLStateNoTransitionUpdate(animator, state, layer, controller);
        }
        // Requiring isFirstFrame means that a state left before its transition in has finished
        // gets no pre-exit, just as it got no post-enter.
        if (inTransition && !isLastFrame && isFirstFrame) {
            isLastFrame = true;
            OnSLStatePreExit(animator, state, layer);
            OnSLStatePreExit(animator, state, layer, controller);
        }
        if (!inTransition && !isFirstFrame) {
            isFirstFrame = true;
            OnSLStatePostEnter(animator, state, layer);
            OnSLStatePostEnter(animator, state, layer, controller);
        }
        // This also runs on the pre-exit frame, after that hook. A state in transition to itself
        // matches both this test and the first one.
        if (inTransition && animator.GetCurrentAnimatorStateInfo(layer).fullPathHash == state.fullPathHash) {
            OnSLTransitionFromStateUpdate(animator, state, layer);
            OnSLTransitionFromStateUpdate(animator, state, layer, controller);
        }
    }

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer,
                     const AnimatorController& controller) final {
        // Reset before the hooks run, ready for the next visit; isFirstFrame is reset on enter
        // instead.
        isLastFrame = false;
        OnSLStateExit(animator, state, layer);
        OnSLStateExit(animator, state, layer, controller);
    }

    // State machine events pass straight through and leave the two flags alone.
    void OnStateMachineEnter(Animator& animator, int pathHash, const AnimatorController& controller) final {
        OnSLStateMachineEnter(animator, pathHash);
        OnSLStateMachineEnter(animator, pathHash, controller);
    }

    void OnStateMachineExit(Animator& animator, int pathHash, const AnimatorController& controller) final {
        OnSLStateMachineExit(animator, pathHash);
        OnSLStateMachineExit(animator, pathHash, controller);
    }

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateMachineEnter;
    using SealedSMB::OnStateMachineExit;
    using SealedSMB::OnStateUpdate;

    // Hooks, each without and with the controller; all empty by default.
    virtual void OnStart(Animator&) {}
    // Overriding one form hides the other form's name in the subclass, but the virtual calls above
    // still reach both.
    virtual void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    virtual void OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {}
    // Here the int is the path hash of the state machine, not a layer index as in the state hooks.
    virtual void OnSLStateMachineEnter(Animator&, int) {}
    virtual void OnSLStateMachineEnter(Animator&, int, const AnimatorController&) {}
    virtual void OnSLStateMachineExit(Animator&, int) {}
    virtual void OnSLStateMachineExit(Animator&, int, const AnimatorController&) {}
};

}  // namespace varn
