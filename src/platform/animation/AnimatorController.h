#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorTypes.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Value.h"

namespace varn {

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A transition between two states of one layer. `from` is -1 for a transition from any
// state. Without exit time it may start on any step its conditions hold; with exit time
// only when the source's normalised time reaches exitTime (see Animator.h).
struct AnimatorTransition {
    int from = -1;
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    // Seconds when fixedDuration, else loops of the source state.
    float duration = 0.0f;
    bool fixedDuration = false;
    // Where the destination starts, in its normalised time.
    float offset = 0.0f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

// An animation event: at normalizedTime of each loop the animator calls the named
// operation (with the argument, when there is one) on every component of its object
// whose type has that operation.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string operation;
    Value argument;
};

// A state machine inside a layer. Index 0 of a layer's machines is the layer's own
// root machine; the others are sub-state-machines.
struct AnimatorStateMachine {
    std::string path;  // "Layer.Sub.Inner"
    int pathHash = 0;
    int parent = -1;
    std::vector<StateMachineBehaviourFactory> behaviours;
};

struct AnimatorState {
    std::string name;
    std::string fullPath;  // "Layer.Sub.State"
    int shortNameHash = 0;
    int fullPathHash = 0;
    int localPathHash = 0;  // "Sub.State": the path inside the layer
    int tagHash = 0;
    AnimatorPose pose = AnimatorPose::None;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;             // index of a float parameter multiplying the speed
    int machine = 0;                     // index into the layer's machines
    std::vector<AnimationEvent> events;  // sorted by normalizedTime
    std::vector<StateMachineBehaviourFactory> behaviours;
    std::vector<int> transitions;  // indices into the layer's transitions, in priority order
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> machines;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  // checked before the current state's own
};

// The shared, read-only description of a set of animated behaviours: layers of state
// machines and the parameters that drive their transitions. Build one with
// AnimatorControllerBuilder and share it (std::shared_ptr<const AnimatorController>)
// among every animator that plays it; each animator keeps its own playback state.
class AnimatorController {
public:
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorControllerLayer> layers);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    // -1 when absent.
    int FindParameter(int hash) const;
    int FindLayer(std::string_view name) const;
    // A state of the layer by the hash of its full path, its path inside the layer or
    // its short name (tried in that order); -1 when absent.
    int FindState(int layer, int nameOrPathHash) const;
    // The total number of behaviour attachments, over every state and machine.
    int BehaviourCount() const { return behaviourCount_; }

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    int behaviourCount_ = 0;
};

}  // namespace varn
