#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace varn {

// Writes a controller in code, one call per fact:
//
//   auto hero = AnimatorControllerBuilder("Hero")
//       .Int("GrapplingRopeState").Bool("IsCrouching").Trigger("Jump")
//       .Layer("Base Layer")
//           .State("Idle", 2.0f, true).Pose(AnimatorPose::Idle)
//           .State("Grappling.GrapplingRopeMove", 0.8f, true).Behaviour<RopeMoveBehaviour>()
//           .State("Grappling.Throw", 0.6f, false).Event(0.3f, "ThrowRope")
//           .SubMachine("Grappling").Behaviour<GrapplingBehaviour>()
//           .Transition("Idle", "Throw").Equals("GrapplingRopeState", 2).FixedDuration(0.1f)
//           .AnyStateTransition("Idle").Equals("GrapplingRopeState", 0).Duration(0.25f)
//       .Build();
//
// State paths use dots: "Grappling.Throw" is the state "Throw" inside the
// sub-state-machine "Grappling" (made on first mention). Transitions name states by
// short name or path inside the layer. Calls that refine something (Length, Event,
// When, ExitTime, ...) apply to the state, machine or transition declared last; naming
// an existing state again selects it. States declared before any Layer go to an
// implicit "Base Layer". A layer's default state is its first unless DefaultState says
// otherwise.
//
// Nothing is checked until Build, which logs every mistake with the controller, layer
// and item it concerns and leaves the faulty item out (a transition with an unknown
// state or parameter, a condition that does not fit its parameter's type, a transition
// with neither conditions nor exit time) or repairs it (a length of 0 or less becomes
// 1, a negative duration 0), so a controller always comes out.
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);

    // ---- parameters ----
    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(std::string name);

    // ---- layers ----
    AnimatorControllerBuilder& Layer(std::string name, float defaultWeight = 1.0f);
    AnimatorControllerBuilder& IKPass(bool enabled = true);
    AnimatorControllerBuilder& DefaultState(std::string name);

    // ---- states ----
    AnimatorControllerBuilder& State(std::string path);
    AnimatorControllerBuilder& State(std::string path, float lengthSeconds, bool loop);
    AnimatorControllerBuilder& Length(float seconds);
    AnimatorControllerBuilder& Loop(bool loop = true);
    AnimatorControllerBuilder& Speed(float speed);
    // A float parameter whose value multiplies the state's speed.
    AnimatorControllerBuilder& SpeedParameter(std::string parameter);
    AnimatorControllerBuilder& Tag(std::string tag);
    // What the state shows the body doing (AnimatorPose), for the client's models.
    AnimatorControllerBuilder& Pose(AnimatorPose pose);
    AnimatorControllerBuilder& Event(float normalizedTime, std::string operation, Value argument = {});

    // Selects a sub-state-machine (made if new) so that Behaviour attaches to it.
    AnimatorControllerBuilder& SubMachine(std::string path);
    // Attaches a behaviour to the state or sub-state-machine declared last; every
    // animator gets its own instance from the factory.
    AnimatorControllerBuilder& Behaviour(StateMachineBehaviourFactory factory);
    template <class T>
    AnimatorControllerBuilder& Behaviour() {
        return Behaviour([] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }

    // ---- transitions ----
    AnimatorControllerBuilder& Transition(std::string from, std::string to);
    AnimatorControllerBuilder& AnyStateTransition(std::string to);
    AnimatorControllerBuilder& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    AnimatorControllerBuilder& If(std::string parameter);
    AnimatorControllerBuilder& IfNot(std::string parameter);
    AnimatorControllerBuilder& Greater(std::string parameter, float threshold);
    AnimatorControllerBuilder& Less(std::string parameter, float threshold);
    AnimatorControllerBuilder& Equals(std::string parameter, float threshold);
    AnimatorControllerBuilder& NotEqual(std::string parameter, float threshold);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    // Duration in loops of the source state.
    AnimatorControllerBuilder& Duration(float normalizedDuration);
    AnimatorControllerBuilder& FixedDuration(float seconds);
    AnimatorControllerBuilder& Offset(float normalizedTime);
    AnimatorControllerBuilder& CanTransitionToSelf(bool allowed = true);

    std::shared_ptr<const AnimatorController> Build();

private:
    enum class Cursor { None, State, Machine, Transition };
    struct PendingCondition {
        std::string parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct PendingTransition {
        std::string from;  // empty: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        AnimatorTransition settings;
    };
    struct PendingState {
        AnimatorState state;
        std::string machinePath;
        std::string tag;
        std::string speedParameter;
    };
    struct PendingMachine {
        std::string path;  // inside the layer
        std::vector<StateMachineBehaviourFactory> behaviours;
    };
    struct PendingLayer {
        std::string name;
        float weight = 1.0f;
        bool ikPass = false;
        std::string defaultState;
        std::vector<PendingState> states;
        std::vector<PendingMachine> machines;
        std::vector<PendingTransition> transitions;
    };

    PendingLayer& CurrentLayer();
    PendingState* CurrentState(const char* call);
    PendingTransition* CurrentTransition(const char* call);
    int EnsureMachine(PendingLayer& layer, const std::string& path);
    void AddParameter(std::string name, AnimatorParameterType type, float f, int i, bool b);
    void Complain(const std::string& what) const;

    AnimatorControllerLayer BuildLayer(PendingLayer& pending);
    void BuildMachines(PendingLayer& pending, AnimatorControllerLayer& layer);
    void BuildStates(PendingLayer& pending, AnimatorControllerLayer& layer);
    void BuildTransitions(PendingLayer& pending, AnimatorControllerLayer& layer);
    bool ResolveTransition(const PendingLayer& pending, const AnimatorControllerLayer& layer,
                           const PendingTransition& transition, AnimatorTransition& out) const;
    bool ResolveCondition(const std::string& where, const PendingCondition& condition, AnimatorCondition& out) const;
    int ResolveState(const AnimatorControllerLayer& layer, const std::string& name) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<PendingLayer> layers_;
    Cursor cursor_ = Cursor::None;
    int cursorIndex_ = -1;
};

}  // namespace varn
