// State behaviour callbacks and animation events. Every callback may disable or
// deactivate the animator; each call returns false once the animator stopped running,
// and the step is abandoned there.
#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace {
// More loops than this in one step can only come from absurd speeds; their events would
// be noise rather than information.
constexpr double kMaxEventLoopsPerStep = 64.0;
}  // namespace

// Calls both OnStateEnter overloads on each behaviour of the state, in list order. The info is
// built once beforehand, so all behaviours see the same snapshot even if an earlier one changes
// something. playing.state must be a real state index, since it selects the behaviour list
// directly.
bool Animator::NotifyEnter(int layer, const PlayingState& playing) {
    const AnimatorStateInfo info = MakeInfo(layer, playing);
    for (StateMachineBehaviour* behaviour :
         stateBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)]) {
        behaviour->OnStateEnter(*this, info, layer);
        // Tested between the two overloads as well, so a behaviour that disables the animator in
        // the first does not get the second.
        if (!Running()) return false;
        behaviour->OnStateEnter(*this, info, layer, *controller_);
        if (!Running()) return false;
    }
    return true;
}

// StepLayer calls this last, so a state entered during a step also gets its first update in that
// step. In a transition it runs for the current state and then for the next one.
bool Animator::NotifyUpdate(int layer, const PlayingState& playing) {
    const AnimatorStateInfo info = MakeInfo(layer, playing);
    for (StateMachineBehaviour* behaviour :
         stateBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)]) {
        behaviour->OnStateUpdate(*this, info, layer);
        if (!Running()) return false;
        behaviour->OnStateUpdate(*this, info, layer, *controller_);
        if (!Running()) return false;
    }
    return true;
}

// Callers pass a copy of the state being left, because by this time the layer's playback already
// holds its successor.
bool Animator::NotifyExit(int layer, const PlayingState& playing) {
    const AnimatorStateInfo info = MakeInfo(layer, playing);
    for (StateMachineBehaviour* behaviour :
         stateBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)]) {
        behaviour->OnStateExit(*this, info, layer);
        if (!Running()) return false;
        behaviour->OnStateExit(*this, info, layer, *controller_);
        if (!Running()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- sub-state-machines

bool Animator::IsMachineInside(int layer, int machine, int ancestor) const {
    // A machine counts as inside itself. The walk follows parent links until it meets the ancestor
    // or a negative parent, which marks the outermost level.
    const auto& machines = controller_->Layers()[static_cast<std::size_t>(layer)].machines;
    for (int m = machine; m >= 0; m = machines[static_cast<std::size_t>(m)].parent) {
        if (m == ancestor) return true;
    }
    return false;
}

// Climbs from a and returns the first machine that also contains b, which makes it the innermost
// one they share. With machines 1 and 2 under 0, and 3 under 1, the pair (3, 2) gives 0 and the
// pair (3, 1) gives 1.
int Animator::CommonMachine(int layer, int a, int b) const {
    const auto& machines = controller_->Layers()[static_cast<std::size_t>(layer)].machines;
    for (int m = a; m >= 0; m = machines[static_cast<std::size_t>(m)].parent) {
        if (IsMachineInside(layer, b, m)) return m;
    }
    return 0;
}

// Leaves machines from the innermost outwards, then enters the new ones from the outside in; the
// shared machine hears nothing. With 1 and 2 under 0, and 3 under 1, going from a state in 3 to
// one in 2 exits 3, then 1, and enters 2.
bool Animator::NotifyMachineChange(int layer, int fromState, int toState) {
    const auto& machines = controller_->Layers()[static_cast<std::size_t>(layer)].machines;
    // With no previous state the walk starts at machine 0, so machine 0 gets no enter call when a
    // layer starts.
    const int from = fromState >= 0 ? StateAt(layer, fromState).machine : 0;
    const int to = StateAt(layer, toState).machine;
    const int common = CommonMachine(layer, from, to);
    for (int m = from; m != common && m >= 0; m = machines[static_cast<std::size_t>(m)].parent) {
        const int hash = machines[static_cast<std::size_t>(m)].pathHash;
        for (StateMachineBehaviour* behaviour :
             machineBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(m)]) {
            behaviour->OnStateMachineExit(*this, hash);
            if (!Running()) return false;
            behaviour->OnStateMachineExit(*this, hash, *controller_);
            if (!Running()) return false;
        }
    }
    return EnterMachines(layer, to, common);
}

// Outermost first: a machine is entered after the machines around it.
bool Animator::EnterMachines(int layer, int machine, int common) {
    // Stops the recursion at the shared machine, which is already entered, or above the outermost
    // one.
    if (machine == common || machine < 0) return true;
    const AnimatorStateMachine& data =
        controller_->Layers()[static_cast<std::size_t>(layer)].machines[static_cast<std::size_t>(machine)];
    // The parent goes first; if a callback there stops the animator, the inner machines are not
    // entered.
    if (!EnterMachines(layer, data.parent, common)) return false;
    for (StateMachineBehaviour* behaviour :
         machineBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(machine)]) {
        behaviour->OnStateMachineEnter(*this, data.pathHash);
        if (!Running()) return false;
        behaviour->OnStateMachineEnter(*this, data.pathHash, *controller_);
        if (!Running()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- animation events

bool Animator::FireEvents(int layer, const PlayingState& playing) {
    // Fires the events lying after previousTime and up to and including time. An event exactly on
    // a step boundary therefore fires in the step that reaches it and not again in the next. When
    // time stands still or runs backwards nothing fires.
    const AnimatorState& state = StateAt(layer, playing.state);
    if (state.events.empty() || !(playing.time > playing.previousTime)) return true;
    // A looping state's time keeps counting up, so its whole part is the loop number. Going from
    // 0.9 to 1.2 visits loops 0 and 1: an event at 0.95 fires in loop 0 and one at 0.1 fires as
    // 1.1 in loop 1.
    double firstLoop = state.loop ? std::floor(playing.previousTime) : 0.0;
    double lastLoop = state.loop ? std::floor(playing.time) : 0.0;
    lastLoop = std::min(lastLoop, firstLoop + kMaxEventLoopsPerStep);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        for (const AnimationEvent& event : state.events) {
            double at = loop + event.normalizedTime;
            if (at > playing.previousTime && at <= playing.time) {
                if (!FireEvent(layer, playing.state, event)) return false;
            }
        }
    }
    return true;
}

// Covers the starting instant, which FireEvents leaves out because its range excludes
// previousTime. A state entered at 0 fires its events at 0 here, and the next step does not repeat
// them.
bool Animator::FireEventsOnEntry(int layer, const PlayingState& playing) {
    const AnimatorState& state = StateAt(layer, playing.state);
    double loop = state.loop ? std::floor(playing.time) : 0.0;
    for (const AnimationEvent& event : state.events) {
        if (loop + event.normalizedTime == playing.time && !FireEvent(layer, playing.state, event)) return false;
    }
    return true;
}

// Offers the event to each component of the object that has the named operation. Only a pending
// destroy excludes a component; whether it is enabled is not checked here.
bool Animator::FireEvent(int layer, int state, const AnimationEvent& event) {
    SceneObject& object = Object();
    int receivers = 0;
    // The count is read again on each pass, because the called operation may add or remove
    // components.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component == nullptr || component->IsDestroyRequested()) continue;
        if (component->Type().FindOperation(event.operation) == nullptr) continue;
        ++receivers;
        CallOperation(*component, event.operation, event.argument);
        if (!Running()) return false;
    }
    // A missing receiver is reported but still returns true: only a stopped animator abandons the
    // step.
    if (receivers == 0) {
        Report(Problem::NoEventReceiver, AnimatorHash(event.operation),
               "animation event '" + event.operation + "' of state '" + StateAt(layer, state).fullPath +
                   "' has no receiver: no component of the object has that operation");
    }
    return true;
}

}  // namespace varn
