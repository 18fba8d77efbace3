// One step of an animator: time, transitions and requests, layer by layer. The order
// of everything here is documented in Animator.h.
#include <cmath>

#include "platform/animation/Animator.h"

namespace varn {

// Checked after each callback. A pending restart counts as stopped, so the step unwinds before
// Advance carries the restart out.
bool Animator::Running() const {
    return IsActiveAndEnabled() && !restartPending_;
}

void Animator::Advance(float deltaSeconds) {
    // The stepping_ test turns a call made from inside a callback into a no-op, so steps never
    // nest.
    if (!controller_ || stepping_) return;
    // Written as a negated comparison so that NaN is caught as well as negative times. The step
    // still runs with 0, so requests and transitions are handled even though time stands still.
    if (!(deltaSeconds >= 0.0f) || !std::isfinite(deltaSeconds)) {
        Report(Problem::BadValue, 0, "a step needs a time of 0 or more (is the speed negative?); stepping by 0", true);
        deltaSeconds = 0.0f;
    }
    stepping_ = true;
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        if (!StepLayer(layer, deltaSeconds)) break;
    }
    stepping_ = false;
    // Runs after stepping_ is cleared, and also when a layer broke off the loop.
    ApplyDeferredRestart();
}

// Moves time first, then settles the state, then sends updates. Returns false as soon as a
// callback has stopped the animator, which also keeps the later layers from stepping.
bool Animator::StepLayer(int layer, double deltaSeconds) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    if (controller_->Layers()[static_cast<std::size_t>(layer)].states.empty()) return true;
    if (playback.started) {
        AdvanceTime(layer, playback.current, deltaSeconds);
        if (!FireEvents(layer, playback.current)) return false;
        if (playback.inTransition) {
            AdvanceTime(layer, playback.next, deltaSeconds);
            if (!FireEvents(layer, playback.next)) return false;
            if (!AdvanceTransition(layer, deltaSeconds)) return false;
        }
    }
    // A request takes precedence over the default state and over transitions. If it arrives before
    // the layer has started, the default state is never entered.
    if (playback.request.kind != RequestKind::None) {
        if (!ApplyRequest(layer)) return false;
    } else if (!playback.started) {
        int state = controller_->Layers()[static_cast<std::size_t>(layer)].defaultState;
        if (!PlayNow(layer, state, 0.0)) return false;
    } else if (!playback.inTransition) {
        if (!TryTransitions(layer)) return false;
    }
    if (!NotifyUpdate(layer, playback.current)) return false;
    if (playback.inTransition && !NotifyUpdate(layer, playback.next)) return false;
    return true;
}

// Normalised time per second, where 1 is one full pass through the state. Speed 1 with a
// multiplier of 0.5 and a length of 2 gives 0.25, so a step of 0.1 seconds adds 0.025.
double Animator::StateRate(int layer, int state) const {
    const AnimatorState& data = StateAt(layer, state);
    double multiplier = data.speedParameter >= 0 ? ParameterAsNumber(data.speedParameter) : 1.0;
    return data.speed * multiplier / data.length;
}

void Animator::AdvanceTime(int layer, PlayingState& playing, double deltaSeconds) const {
    // The old time is kept because FireEvents and ExitTimeReached look at the span covered by this
    // step.
    playing.previousTime = playing.time;
    playing.time += deltaSeconds * StateRate(layer, playing.state);
}

bool Animator::AdvanceTransition(int layer, double deltaSeconds) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    // A fixed duration is in seconds; otherwise it is a share of the current state's length,
    // measured by how far that state has just moved. With duration 0.25 and a move of 0.05,
    // progress grows by 0.2. The absolute value lets a state playing backwards progress too.
    // AdvanceTime must already have run for the current state.
    double progressed =
        playback.transitionFixed ? deltaSeconds : std::fabs(playback.current.time - playback.current.previousTime);
    playback.transitionProgress += progressed / playback.transitionDuration;
    if (playback.transitionProgress < 1.0) return true;
    return FinishTransition(layer);
}

// The next state becomes current and keeps the time it has reached. Playback is updated before the
// exit callback, which therefore sees the new state. Sub-state-machines are not notified here, as
// StartTransition has done that.
bool Animator::FinishTransition(int layer) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    PlayingState leaving = playback.current;
    playback.current = playback.next;
    playback.next = {};
    playback.inTransition = false;
    playback.transitionProgress = 0.0;
    return NotifyExit(layer, leaving);
}

// ---------------------------------------------------------------- requests

bool Animator::ApplyRequest(int layer) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    Request request = playback.request;
    // Cleared before it is applied, so that a request stored by a callback in the meantime is not
    // wiped.
    playback.request = {};
    if (request.kind == RequestKind::Play) {
        // Negative infinity means "keep the time". If the state is already playing alone, nothing
        // happens, not even exit and enter calls. During a transition away from it, the state is
        // entered anew at its present time and the transition is dropped. Any other state starts
        // at 0.
        bool keepTime = std::isinf(request.time) && request.time < 0.0;
        if (keepTime && playback.started && playback.current.state == request.state) {
            if (!playback.inTransition) return true;
            return PlayNow(layer, request.state, playback.current.time);
        }
        return PlayNow(layer, request.state, keepTime ? 0.0 : request.time);
    }
    if (!playback.started) return PlayNow(layer, request.state, request.time);
    // A cross-fade to the state already being entered is ignored. For another target the running
    // transition is completed at once: halfway from A to B, a request for C makes B current, exits
    // A and then starts B to C.
    if (playback.inTransition) {
        if (playback.next.state == request.state) return true;
        if (!FinishTransition(layer)) return false;
    }
    return StartTransition(layer, request.state, request.time, request.duration, request.fixed);
}

// Switches at once, without blending. Playback is set before any callback runs, and old states are
// exited before the new one is entered. Playing the current state again also sends exit and enter.
bool Animator::PlayNow(int layer, int state, double time) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    PlayingState oldCurrent = playback.current;
    PlayingState oldNext = playback.next;
    bool hadCurrent = playback.started;
    bool hadNext = playback.inTransition;
    playback.started = true;
    playback.inTransition = false;
    playback.transitionProgress = 0.0;
    playback.next = {};
    // Both times are equal, so starting at 0.5 does not fire the events before 0.5.
    playback.current = {state, time, time};
    if (hadCurrent && !NotifyExit(layer, oldCurrent)) return false;
    if (hadNext && !NotifyExit(layer, oldNext)) return false;
    // In a transition the machines of the next state have already been entered, so the change is
    // measured from there and not from the old current state.
    int from = hadNext ? oldNext.state : (hadCurrent ? oldCurrent.state : -1);
    if (!NotifyMachineChange(layer, from, state)) return false;
    if (!NotifyEnter(layer, playback.current)) return false;
    return FireEventsOnEntry(layer, playback.current);
}

// Enters the target while the current state is still playing, so enter comes before exit here, the
// reverse of PlayNow.
bool Animator::StartTransition(int layer, int state, double offset, double duration, bool fixed) {
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    playback.next = {state, offset, offset};
    playback.inTransition = true;
    playback.transitionProgress = 0.0;
    playback.transitionDuration = duration;
    playback.transitionFixed = fixed;
    if (!NotifyMachineChange(layer, playback.current.state, state)) return false;
    if (!NotifyEnter(layer, playback.next)) return false;
    if (!FireEventsOnEntry(layer, playback.next)) return false;
    // Without a duration the transition ends in the same step, but only after the target's enter
    // calls and entry events.
    if (duration <= 0.0) return FinishTransition(layer);
    return true;
}

// ---------------------------------------------------------------- transitions

bool Animator::TryTransitions(int layer) {
    const AnimatorControllerLayer& data = controller_->Layers()[static_cast<std::size_t>(layer)];
    const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    const AnimatorTransition* chosen = nullptr;
    for (int index : data.anyStateTransitions) {
        const AnimatorTransition& transition = data.transitions[static_cast<std::size_t>(index)];
        // Without this test an any-state transition on a bool that stays true would restart its
        // own target again and again.
        if (transition.to == playback.current.state && !transition.canTransitionToSelf) continue;
        if (TransitionPasses(layer, transition)) {
            chosen = &transition;
            break;
        }
    }
    if (chosen == nullptr) {
        for (int index : data.states[static_cast<std::size_t>(playback.current.state)].transitions) {
            const AnimatorTransition& transition = data.transitions[static_cast<std::size_t>(index)];
            if (TransitionPasses(layer, transition)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (chosen == nullptr) return true;
    // Done before the transition starts, so a trigger set again by an enter callback is not lost.
    // Triggers tested only by transitions that were not chosen stay set.
    ConsumeTriggers(*chosen);
    return StartTransition(layer, chosen->to, chosen->offset, chosen->duration, chosen->fixedDuration);
}

// All conditions must hold together. A transition with neither conditions nor an exit time passes
// at once.
bool Animator::TransitionPasses(int layer, const AnimatorTransition& transition) const {
    if (!ExitTimeReached(layer, transition)) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!ConditionHolds(condition)) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(int layer, const AnimatorTransition& transition) const {
    if (!transition.hasExitTime) return true;
    const PlayingState& playing = layers_[static_cast<std::size_t>(layer)].current;
    const double exit = transition.exitTime;
    // Without looping, the test stays true once the time is past, so conditions may come true
    // later.
    if (!StateAt(layer, playing.state).loop) return playing.time >= exit;
    // In a looping state an exit time of 1 or more passes only in the step that crosses it; if the
    // conditions fail in that step, the chance does not return while time runs forward.
    if (exit >= 1.0) return playing.previousTime < exit && playing.time >= exit;
    // Below 1 it passes once per loop. With exit 0.75, a step from 1.7 to 1.8 compares floor(1.05)
    // = 1 with floor(0.95) = 0 and passes; the step from 1.8 to 1.9 gives 1 and 1 and does not.
    return std::floor(playing.time - exit) > std::floor(playing.previousTime - exit);
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const ParameterValue& value = parameters_[static_cast<std::size_t>(condition.parameter)];
    const AnimatorParameterType type = controller_->Parameters()[static_cast<std::size_t>(condition.parameter)].type;
    // Ints are compared as doubles, which hold every 32-bit int exactly; a float would round large
    // ones.
    const double number = type == AnimatorParameterType::Int ? static_cast<double>(value.i) : value.f;
    const double threshold = condition.threshold;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.b;
        case AnimatorConditionMode::IfNot:
            return !value.b;
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
        case AnimatorConditionMode::Equals:
            return number == threshold;
        case AnimatorConditionMode::NotEqual:
            return number != threshold;
    }
    return false;
}

// Clears only the triggers this transition tests. Plain bools keep their value, so they can let
// further transitions pass.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter& parameter = controller_->Parameters()[static_cast<std::size_t>(condition.parameter)];
        if (parameter.type == AnimatorParameterType::Trigger) {
            parameters_[static_cast<std::size_t>(condition.parameter)].b = false;
        }
    }
}

}  // namespace varn
