/*
 * Collects an animator controller through chained calls and turns it into one shared, read-only
 * AnimatorController. The chained calls fill pending layers in which states, parameters and
 * transition ends are still plain names, and a cursor remembers which state, sub-machine or
 * transition the next setting applies to. Build then copies the pending data, computes path hashes
 * and replaces names with indices, so a transition may name a state or parameter that is declared
 * after it. Mistakes are logged and the faulty piece is repaired, ignored or left out, so a
 * controller still results.
 */
#include "platform/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace varn {

namespace {

// Gives the text for log messages; the names match the builder methods, so When can also pass one
// as the name of the call. The return after the switch serves a value outside the listed modes.
const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "unknown";
}

// Modes that test a truth value. ResolveCondition compares this with IsBoolLike to see whether a
// condition fits its parameter.
bool IsBoolMode(AnimatorConditionMode mode) {
    return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
}

// Triggers count as bools here, so If and IfNot accept both types while the numeric modes reject
// both.
bool IsBoolLike(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

// Joins with a dot only when both sides have text, so the root machine, whose path is empty,
// leaves no stray dot: "Base Layer" and "" give "Base Layer", while "Grappling" and "Throw" give
// "Grappling.Throw".
std::string JoinPath(const std::string& head, const std::string& tail) {
    if (head.empty()) return tail;
    if (tail.empty()) return head;
    return head + "." + tail;
}

}  // namespace

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}

// Logs and returns, so each caller must itself decide what happens next: ignore the call, use a
// default or leave the piece out. It is const because the const Resolve methods report through it
// too.
void AnimatorControllerBuilder::Complain(const std::string& what) const {
    Log::Error("AnimatorController '" + name_ + "': " + what);
}

// ---------------------------------------------------------------- parameters

void AnimatorControllerBuilder::AddParameter(std::string name, AnimatorParameterType type, float f, int i, bool b) {
    if (name.empty()) {
        Complain("a parameter needs a name");
        return;
    }
    // The hash is taken before the name is moved into the list below.
    int hash = AnimatorHash(name);
    for (const AnimatorParameter& existing : parameters_) {
        // Duplicates are found by hash, not by text, because parameters are looked up by hash
        // later. Two different names with the same hash would therefore also count as declared
        // twice, and the later one is refused.
        if (existing.hash == hash) {
            Complain("parameter '" + name + "' is declared twice; the first declaration stays");
            return;
        }
    }
    parameters_.push_back({std::move(name), hash, type, f, i, b});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue, 0, false);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, 0.0f, defaultValue, false);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, 0.0f, 0, defaultValue);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false);
    return *this;
}

// ---------------------------------------------------------------- layers

AnimatorControllerBuilder::PendingLayer& AnimatorControllerBuilder::CurrentLayer() {
    // Lets a simple controller skip the Layer call. The implicit layer is made only while there is
    // none, so a Layer call made afterwards adds a second layer at index 1 instead of renaming
    // this one.
    if (layers_.empty()) Layer("Base Layer");
    return layers_.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string name, float defaultWeight) {
    PendingLayer layer;
    layer.name = std::move(name);
    // Tested before the clamp because clamping NaN would give NaN back. Finite values outside the
    // range are clamped without a message, so 1.5 becomes 1.
    if (!std::isfinite(defaultWeight)) {
        Complain("layer '" + layer.name + "' needs a weight between 0 and 1; using 1");
        defaultWeight = 1.0f;
    }
    layer.weight = std::clamp(defaultWeight, 0.0f, 1.0f);
    // The root machine has the empty path and must be at index 0. EnsureMachine finds it there for
    // states without a machine, and its recursion relies on it being present.
    layer.machines.push_back({"", {}});
    layers_.push_back(std::move(layer));
    // cursorIndex_ points into the lists of the last layer. Keeping the old cursor would make the
    // next setting use an index that belongs to the previous layer.
    cursor_ = Cursor::None;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::IKPass(bool enabled) {
    CurrentLayer().ikPass = enabled;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    // Only the name is kept, so the default may be chosen before the state is declared; BuildLayer
    // looks it up. A second call replaces the first.
    CurrentLayer().defaultState = std::move(name);
    return *this;
}

// Returns the index of the machine with this path, adding it and its missing ancestors when
// needed. Parents are added before children: in a new layer "Grappling.Hold" gives index 1 to
// "Grappling" and index 2 to "Grappling.Hold". Machines are only ever appended, so indices handed
// out earlier stay valid.
int AnimatorControllerBuilder::EnsureMachine(PendingLayer& layer, const std::string& path) {
    for (std::size_t i = 0; i < layer.machines.size(); ++i) {
        if (layer.machines[i].path == path) return static_cast<int>(i);
    }
    std::size_t dot = path.rfind('.');
    if (dot != std::string::npos) EnsureMachine(layer, path.substr(0, dot));
    layer.machines.push_back({path, {}});
    return static_cast<int>(layer.machines.size() - 1);
}

// ---------------------------------------------------------------- states

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string path) {
    PendingLayer& layer = CurrentLayer();
    // The last dot separates the machine from the state: "Grappling.Hold.Throw" is state "Throw"
    // in machine "Grappling.Hold". A path ending in a dot leaves an empty name and is refused
    // below.
    std::size_t dot = path.rfind('.');
    std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
    std::string machine = dot == std::string::npos ? std::string() : path.substr(0, dot);
    if (name.empty()) {
        Complain("layer '" + layer.name + "': a state needs a name, not '" + path + "'");
        // Clearing the cursor makes the settings chained after a refused state complain too,
        // instead of silently changing the state declared before it.
        cursor_ = Cursor::None;
        return *this;
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const PendingState& existing = layer.states[i];
        // Naming an existing state selects it again instead of adding a second one, so it can get
        // more settings or behaviours later. Both parts must match: "Idle" and "Grappling.Idle"
        // are two states.
        if (existing.state.name == name && existing.machinePath == machine) {
            cursor_ = Cursor::State;
            cursorIndex_ = static_cast<int>(i);
            return *this;
        }
    }
    EnsureMachine(layer, machine);
    PendingState state;
    state.state.name = std::move(name);
    state.machinePath = std::move(machine);
    layer.states.push_back(std::move(state));
    cursor_ = Cursor::State;
    cursorIndex_ = static_cast<int>(layer.states.size() - 1);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string path, float lengthSeconds, bool loop) {
    // For a state that already exists this overwrites its length and loop flag. If the path is
    // refused, Length and Loop each log their own complaint as well, since no state is selected.
    State(std::move(path));
    Length(lengthSeconds);
    return Loop(loop);
}

// Returns the selected state, or null after logging the name of the call. The pointer goes into
// the layer's vector, so it must be used at once: adding another state may move the elements.
AnimatorControllerBuilder::PendingState* AnimatorControllerBuilder::CurrentState(const char* call) {
    if (cursor_ != Cursor::State) {
        Complain(std::string(call) + " needs a state declared before it");
        return nullptr;
    }
    return &CurrentLayer().states[static_cast<std::size_t>(cursorIndex_)];
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Length(float seconds) {
    // Stored unchecked; BuildStates replaces a length that is zero, negative or not finite.
    if (PendingState* state = CurrentState("Length")) state->state.length = seconds;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Loop(bool loop) {
    if (PendingState* state = CurrentState("Loop")) state->state.loop = loop;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    if (PendingState* state = CurrentState("Speed")) state->state.speed = speed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SpeedParameter(std::string parameter) {
    // Kept by name until BuildStates, so the parameter may be declared after the state.
    if (PendingState* state = CurrentState("SpeedParameter")) state->speedParameter = std::move(parameter);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Tag(std::string tag) {
    if (PendingState* state = CurrentState("Tag")) state->tag = std::move(tag);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Pose(AnimatorPose pose) {
    if (PendingState* state = CurrentState("Pose")) state->state.pose = pose;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, std::string operation,
                                                            Value argument) {
    if (PendingState* state = CurrentState("Event")) {
        // Each call adds an event, in whatever order the calls come. Times and operation names are
        // checked, and the list sorted, in BuildStates.
        state->state.events.push_back({normalizedTime, std::move(operation), std::move(argument)});
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SubMachine(std::string path) {
    PendingLayer& layer = CurrentLayer();
    if (path.empty()) {
        Complain("layer '" + layer.name + "': SubMachine needs a path");
        cursor_ = Cursor::None;
        return *this;
    }
    // Selects the machine, creating it if needed, so that following Behaviour calls attach to it.
    // State calls create their machines themselves, so this is needed only to give a machine
    // behaviours or to declare one without states.
    cursorIndex_ = EnsureMachine(layer, path);
    cursor_ = Cursor::Machine;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Behaviour(StateMachineBehaviourFactory factory) {
    // Calling an empty std::function would throw, so it is refused here, where the mistake is
    // made. The cursor stays, and the chain goes on with the same state or machine.
    if (!factory) {
        Complain("Behaviour needs a factory");
        return *this;
    }
    PendingLayer& layer = CurrentLayer();
    if (cursor_ == Cursor::State) {
        layer.states[static_cast<std::size_t>(cursorIndex_)].state.behaviours.push_back(std::move(factory));
    } else if (cursor_ == Cursor::Machine) {
        layer.machines[static_cast<std::size_t>(cursorIndex_)].behaviours.push_back(std::move(factory));
    } else {
        // Also reached while a transition is selected. A state's behaviours must come before its
        // transitions in the chain, or the state must be selected again with State first.
        Complain("Behaviour needs a state or sub-state-machine declared before it");
    }
    return *this;
}

// ---------------------------------------------------------------- transitions

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    PendingLayer& layer = CurrentLayer();
    // An empty source is how a pending transition marks "from any state", so it must not get in
    // through this method; otherwise a forgotten name would turn into a transition from
    // everywhere.
    if (from.empty()) {
        Complain("layer '" + layer.name + "': a transition to '" + to +
                 "' needs a source state (AnyStateTransition starts from any)");
        cursor_ = Cursor::None;
        return *this;
    }
    PendingTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    // Unlike State, repeating the same pair adds another transition. Several transitions between
    // two states act as alternatives, each with its own conditions, tried in the order declared
    // here.
    layer.transitions.push_back(std::move(transition));
    cursor_ = Cursor::Transition;
    cursorIndex_ = static_cast<int>(layer.transitions.size() - 1);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyStateTransition(std::string to) {
    PendingLayer& layer = CurrentLayer();
    // The source is left empty, which ResolveTransition turns into index -1.
    PendingTransition transition;
    transition.to = std::move(to);
    layer.transitions.push_back(std::move(transition));
    cursor_ = Cursor::Transition;
    cursorIndex_ = static_cast<int>(layer.transitions.size() - 1);
    return *this;
}

// The counterpart of CurrentState for transition settings: null after a complaint when no
// transition is selected, for example after a State call has moved the cursor.
AnimatorControllerBuilder::PendingTransition* AnimatorControllerBuilder::CurrentTransition(const char* call) {
    if (cursor_ != Cursor::Transition) {
        Complain(std::string(call) + " needs a transition declared before it");
        return nullptr;
    }
    return &CurrentLayer().transitions[static_cast<std::size_t>(cursorIndex_)];
}

AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string parameter, AnimatorConditionMode mode,
                                                           float threshold) {
    // The mode's name stands in for the call's name, so a misplaced Greater reports "Greater needs
    // a transition declared before it". Conditions add up, and all of them must hold for the
    // transition to start.
    if (PendingTransition* transition = CurrentTransition(ModeName(mode))) {
        transition->conditions.push_back({std::move(parameter), mode, threshold});
    }
    return *this;
}

// This and the five methods after it only choose the mode. Whether the mode fits the parameter's
// type is checked in ResolveCondition, because the parameter may not be declared yet.
AnimatorControllerBuilder& AnimatorControllerBuilder::If(std::string parameter) {
    return When(std::move(parameter), AnimatorConditionMode::If);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::IfNot(std::string parameter) {
    return When(std::move(parameter), AnimatorConditionMode::IfNot);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Greater(std::string parameter, float threshold) {
    return When(std::move(parameter), AnimatorConditionMode::Greater, threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Less(std::string parameter, float threshold) {
    return When(std::move(parameter), AnimatorConditionMode::Less, threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Equals(std::string parameter, float threshold) {
    return When(std::move(parameter), AnimatorConditionMode::Equals, threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::NotEqual(std::string parameter, float threshold) {
    return When(std::move(parameter), AnimatorConditionMode::NotEqual, threshold);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    if (PendingTransition* transition = CurrentTransition("ExitTime")) {
        // The flag is separate from the time because 0 is a valid exit time.
        transition->settings.hasExitTime = true;
        transition->settings.exitTime = normalizedTime;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float normalizedDuration) {
    if (PendingTransition* transition = CurrentTransition("Duration")) {
        // Shares its field with FixedDuration, so the later of the two calls decides both the
        // number and its unit: Duration(0.25) means a quarter of a source loop,
        // FixedDuration(0.25) a quarter of a second.
        transition->settings.duration = normalizedDuration;
        transition->settings.fixedDuration = false;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::FixedDuration(float seconds) {
    if (PendingTransition* transition = CurrentTransition("FixedDuration")) {
        transition->settings.duration = seconds;
        transition->settings.fixedDuration = true;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
    if (PendingTransition* transition = CurrentTransition("Offset")) transition->settings.offset = normalizedTime;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::CanTransitionToSelf(bool allowed) {
    if (PendingTransition* transition = CurrentTransition("CanTransitionToSelf")) {
        transition->settings.canTransitionToSelf = allowed;
    }
    return *this;
}

// ---------------------------------------------------------------- build

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() {
    // The pending data is only read and copied, so the builder stays usable: more can be added and
    // Build called again for a separate controller. The mistakes found during building are then
    // logged again.
    std::vector<AnimatorControllerLayer> layers;
    layers.reserve(layers_.size());
    for (PendingLayer& pending : layers_) layers.push_back(BuildLayer(pending));
    return std::make_shared<const AnimatorController>(name_, parameters_, std::move(layers));
}

AnimatorControllerLayer AnimatorControllerBuilder::BuildLayer(PendingLayer& pending) {
    AnimatorControllerLayer layer;
    layer.name = pending.name;
    layer.defaultWeight = pending.weight;
    layer.ikPass = pending.ikPass;
    // The order of these steps matters. The default state and the transitions are looked up by the
    // hashes BuildStates sets, and BuildTransitions writes into the states' own lists.
    BuildMachines(pending, layer);
    BuildStates(pending, layer);
    if (!pending.defaultState.empty()) {
        // When the lookup fails, or no default was named, defaultState keeps its initial 0, the
        // first state declared.
        int state = ResolveState(layer, pending.defaultState);
        if (state < 0) {
            Complain("layer '" + layer.name + "': default state '" + pending.defaultState +
                     "' does not exist; the first state is the default");
        } else {
            layer.defaultState = state;
        }
    }
    BuildTransitions(pending, layer);
    return layer;
}

void AnimatorControllerBuilder::BuildMachines(PendingLayer& pending, AnimatorControllerLayer& layer) {
    for (PendingMachine& machine : pending.machines) {
        AnimatorStateMachine built;
        // Full paths start with the layer's name; the root machine's path is the layer's name
        // alone.
        built.path = JoinPath(layer.name, machine.path);
        built.pathHash = AnimatorHash(built.path);
        built.behaviours = machine.behaviours;
        if (!machine.path.empty()) {
            std::size_t dot = machine.path.rfind('.');
            std::string parent = dot == std::string::npos ? std::string() : machine.path.substr(0, dot);
            // The built machines are appended in the order of the pending ones, so an index into
            // one list is valid in the other. With "", "Grappling" and "Grappling.Hold" the
            // parents are -1, 0 and 1. EnsureMachine has made sure that the parent is in the list.
            for (std::size_t i = 0; i < pending.machines.size(); ++i) {
                if (pending.machines[i].path == parent) built.parent = static_cast<int>(i);
            }
        }
        layer.machines.push_back(std::move(built));
    }
}

void AnimatorControllerBuilder::BuildStates(PendingLayer& pending, AnimatorControllerLayer& layer) {
    for (PendingState& pendingState : pending.states) {
        // A copy, so the repairs below leave the pending state as the caller gave it.
        AnimatorState state = pendingState.state;
        std::string localPath = JoinPath(pendingState.machinePath, state.name);
        std::string where = "layer '" + layer.name + "', state '" + localPath + "': ";
        state.fullPath = JoinPath(layer.name, localPath);
        state.fullPathHash = AnimatorHash(state.fullPath);
        state.localPathHash = AnimatorHash(localPath);
        state.shortNameHash = AnimatorHash(state.name);
        state.tagHash = AnimatorHash(pendingState.tag);
        // State has already created this machine through EnsureMachine, so one entry matches; the
        // pending index is also the index in the built layer.
        for (std::size_t i = 0; i < pending.machines.size(); ++i) {
            if (pending.machines[i].path == pendingState.machinePath) state.machine = static_cast<int>(i);
        }
        // The step divides by the length to get normalised time, so it must be above zero. NaN has
        // to be caught by isfinite, as it would pass the comparison.
        if (!std::isfinite(state.length) || state.length <= 0.0f) {
            Complain(where + "length must be above 0 seconds, not " + std::to_string(state.length) + "; using 1");
            state.length = 1.0f;
        }
        // Only infinite and NaN speeds are replaced; zero and negative speeds are kept.
        if (!std::isfinite(state.speed)) {
            Complain(where + "speed must be a number; using 1");
            state.speed = 1.0f;
        }
        if (!pendingState.speedParameter.empty()) {
            int parameter = -1;
            for (std::size_t i = 0; i < parameters_.size(); ++i) {
                if (parameters_[i].name == pendingState.speedParameter) parameter = static_cast<int>(i);
            }
            // After a complaint speedParameter stays -1, and the state plays at its plain speed
            // without a multiplier.
            if (parameter < 0 ||
                parameters_[static_cast<std::size_t>(parameter)].type != AnimatorParameterType::Float) {
                Complain(where + "speed parameter '" + pendingState.speedParameter + "' is not a float parameter");
            } else {
                state.speedParameter = parameter;
            }
        }
        // Bad events go before the sort: a NaN time compares false with everything and would break
        // the ordering that the sort requires. Both ends of the range, 0 and 1, are accepted.
        std::erase_if(state.events, [&](const AnimationEvent& event) {
            bool bad = !std::isfinite(event.normalizedTime) || event.normalizedTime < 0.0f ||
                       event.normalizedTime > 1.0f || event.operation.empty();
            if (bad) {
                Complain(where + "event '" + event.operation + "' at " + std::to_string(event.normalizedTime) +
                         " needs an operation name and a time from 0 to 1; left out");
            }
            return bad;
        });
        // The sort is stable so that events at the same time keep the order they were added in: A
        // at 0.5, B at 0.2 and C at 0.5 become B, A, C.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
        layer.states.push_back(std::move(state));
    }
}

// Paths are tried over all states before short names. With "Grappling.Throw" declared before a
// top-level "Throw", the name "Throw" still finds the top-level state, because it equals that
// state's path inside the layer. If only short names match, the first declared state wins, so
// states sharing a name in different machines need their path.
int AnimatorControllerBuilder::ResolveState(const AnimatorControllerLayer& layer, const std::string& name) const {
    int hash = AnimatorHash(name);
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].localPathHash == hash || layer.states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].shortNameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorControllerBuilder::BuildTransitions(PendingLayer& pending, AnimatorControllerLayer& layer) {
    for (const PendingTransition& transition : pending.transitions) {
        AnimatorTransition built;
        if (!ResolveTransition(pending, layer, transition, built)) continue;
        // Indices count only the transitions that are kept: if the second of three is left out,
        // the third gets index 1. The index is taken before the push at the end, where the
        // transition then lands.
        int index = static_cast<int>(layer.transitions.size());
        // A negative source can only mean "any state" here, since ResolveTransition refuses an
        // unknown source name. Appending in declaration order gives each list its priority order.
        if (built.from < 0) {
            layer.anyStateTransitions.push_back(index);
        } else {
            layer.states[static_cast<std::size_t>(built.from)].transitions.push_back(index);
        }
        layer.transitions.push_back(std::move(built));
    }
}

// Fills out with indices in place of names and returns false when the transition must be left out;
// out may then be half filled and is to be discarded. Wrong states, conditions or exit times drop
// the transition, while a wrong duration or offset is only set to 0.
bool AnimatorControllerBuilder::ResolveTransition(const PendingLayer& pending, const AnimatorControllerLayer& layer,
                                                  const PendingTransition& transition, AnimatorTransition& out) const {
    std::string where = "layer '" + pending.name + "', transition '" +
                        (transition.from.empty() ? std::string("any state") : transition.from) + "' -> '" +
                        transition.to + "': ";
    out = transition.settings;
    out.conditions.clear();
    out.from = transition.from.empty() ? -1 : ResolveState(layer, transition.from);
    out.to = ResolveState(layer, transition.to);
    // An empty source is valid and skips the first test. When both names are unknown the message
    // gives the destination.
    if ((!transition.from.empty() && out.from < 0) || out.to < 0) {
        Complain(where + "no such state" + (out.to < 0 ? " '" + transition.to + "'" : " '" + transition.from + "'") +
                 "; left out");
        return false;
    }
    for (const PendingCondition& condition : transition.conditions) {
        AnimatorCondition resolved;
        // One bad condition drops the whole transition. Leaving out just the condition would let
        // the transition start in cases it was meant to exclude.
        if (!ResolveCondition(where, condition, resolved)) return false;
        out.conditions.push_back(resolved);
    }
    if (out.hasExitTime && (!std::isfinite(out.exitTime) || out.exitTime < 0.0f)) {
        Complain(where + "exit time must be 0 or more, not " + std::to_string(out.exitTime) + "; left out");
        return false;
    }
    // With nothing to test, the conditions would count as met on every step and the source state
    // would be left right away.
    if (!out.hasExitTime && out.conditions.empty()) {
        Complain(where + "has neither conditions nor an exit time; left out");
        return false;
    }
    if (!std::isfinite(out.duration) || out.duration < 0.0f) {
        Complain(where + "duration must be 0 or more, not " + std::to_string(out.duration) + "; using 0");
        out.duration = 0.0f;
    }
    // There is no upper limit, so an offset of 1.5 is passed on unchanged.
    if (!std::isfinite(out.offset) || out.offset < 0.0f) {
        Complain(where + "offset must be 0 or more, not " + std::to_string(out.offset) + "; using 0");
        out.offset = 0.0f;
    }
    return true;
}

bool AnimatorControllerBuilder::ResolveCondition(const std::string& where, const PendingCondition& condition,
                                                 AnimatorCondition& out) const {
    int parameter = -1;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == condition.parameter) parameter = static_cast<int>(i);
    }
    if (parameter < 0) {
        Complain(where + "unknown parameter '" + condition.parameter + "'; left out");
        return false;
    }
    AnimatorParameterType type = parameters_[static_cast<std::size_t>(parameter)].type;
    // Both sides must agree: If on a trigger is true and true, Less on an int is false and false,
    // and both pass. Greater on a bool is false against true and is refused.
    if (IsBoolMode(condition.mode) != IsBoolLike(type)) {
        Complain(where + "condition " + ModeName(condition.mode) + " does not fit the " +
                 AnimatorParameterTypeName(type) + " parameter '" + condition.parameter + "'; left out");
        return false;
    }
    // Checked for every mode. A NaN threshold would make greater and less comparisons false at all
    // times, so the transition could never start.
    if (!std::isfinite(condition.threshold)) {
        Complain(where + "condition on '" + condition.parameter + "' needs a finite threshold; left out");
        return false;
    }
    out = {parameter, condition.mode, condition.threshold};
    return true;
}

}  // namespace varn
