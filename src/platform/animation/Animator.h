#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/AnimatorTypes.h"
#include "platform/animation/HumanBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Plays an AnimatorController for its object: per-animator parameter values, the state
// and transition each layer is in, IK goals and humanoid bone look-up. Headless: no pose
// is computed, but time, states, transitions, state behaviours, animation events and
// the IK pass run exactly as they would under a renderer.
//
// The AnimationService steps every active and enabled animator once per frame after
// Update, delayed calls and sequences (before LateUpdate), by the frame's game time
// (real time in UnscaledTime mode) times `speed`. In a frame without game time (time
// scale 0) animators in Normal mode are not stepped at all; `speed` 0 keeps stepping with zero time, so
// parameter-driven transitions and update callbacks still happen. After all animators
// have stepped, the IK pass runs (AnimatorIKReceiver.h).
//
// One step of one layer, in order (layers in index order):
//  1. Time: the current state (and the destination of a running transition) advance by
//     step seconds x state speed x speed parameter / length; animation events passed
//     on the way fire (each at most once per loop, in time order; a state entered at an
//     event's exact time fires it on entry). The running transition advances, in seconds
//     when fixed, else in loops of its source; on reaching its end the destination
//     becomes current and the source gets OnStateExit.
//  2. Start: a pending Play or cross-fade request takes effect; otherwise, on the first
//     step, the default state is entered; otherwise, when no transition runs, the
//     transitions are tried (from any state first, then the current state's, each list
//     in declaration order); the first whose conditions all hold and whose exit time is
//     reached starts, consuming the triggers its conditions test. A starting transition
//     gives its destination OnStateEnter at once; a zero duration also ends it at once.
//     A state never advances on the step it was entered.
//  3. OnStateUpdate for the current state, then for the transition's destination.
//
// Exit time: a looping state with exitTime below 1 reaches it every time the fraction of
// its normalised time passes it; with exitTime 1 or more only once, when passing it. A
// state that does not loop has reached its exit time as long as its normalised time is
// at or beyond it (it holds its last pose, so the transition may start later).
//
// While a transition runs no other transition is tried. Play replaces whatever the layer
// is doing (OnStateExit of the current state, then of the transition's destination,
// then OnStateEnter of the new state). A cross-fade first ends a running transition at
// once (unless it already heads for the same state, then it is ignored), then starts a
// transition from the current state.
//
// Disabling the animator or deactivating its object resets it (parameters to their
// defaults, layers back to their default states, entered again on the next step)
// unless keepStateOnDisable is set; no OnStateExit is sent for that. Play and cross-fade
// requests made while the animator is not active and enabled are refused with a warning.
//
// Mistakes (unknown parameters, states or layers, the wrong parameter type, no
// controller) are logged once per animator and kind, naming the object and what was
// asked, and otherwise ignored; getters then return 0, false or an empty state.
class Animator : public Component {
    VARN_COMPONENT(Animator)

    // Play's default: keep the state's time if it is already playing, else start at 0.
    static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;
    bool applyRootMotion = false;
    bool keepStateOnDisable = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // ---- controller ----
    // Assigning makes this animator's behaviour instances and resets parameters and
    // layers. Assigned from inside one of its own callbacks, it takes effect once the
    // current step ends.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    bool HasController() const { return controller_ != nullptr; }
    // Parameters to their defaults and every layer back to its default state.
    void Rebind();

    // ---- parameters ----
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Moves the float toward value with a critically damped spring over dampTime.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // Bools and triggers share these (a trigger reads true while it is set).
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition testing it starts, or until reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;
    bool HasParameter(int id) const;
    // The value by name as a bool, int or float (triggers as bool); empty when absent.
    // Logs nothing: for tools that probe.
    std::optional<Value> GetParameterValue(std::string_view name) const;

    // ---- states ----
    // layer -1 looks through every layer for the state. Names may be short ("Idle"),
    // paths inside the layer ("Grappling.Throw") or full paths ("Base Layer.Idle").
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kCurrentTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kCurrentTime);
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedOffset = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition; empty when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Short names; "" when nothing plays (or no transition runs).
    const std::string& CurrentStateName(int layer = 0) const;
    const std::string& NextStateName(int layer = 0) const;
    // The pose of the state playing (AnimatorPose::None when nothing plays).
    AnimatorPose CurrentPose(int layer = 0) const;

    // ---- layers ----
    int LayerCount() const;
    const std::string& GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    // ---- IK goals (weights clamped to 0..1; they stay until changed) ----
    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    void SetIKRotation(AvatarIKGoal goal, Quat rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // True only while OnAnimatorIK calls run for this animator.
    bool InIKPass() const { return inIKPass_; }

    // ---- humanoid bones (HumanBone.h: found by name among the descendants) ----
    // Null, with a warning once per role, when no descendant has the role's name.
    Transform* GetBoneTransform(HumanBone bone);
    // Gives a role another object name for this animator's rig.
    void SetBoneName(HumanBone bone, std::string objectName);

    // ---- state behaviours ----
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    void GetBehaviours(std::vector<T*>& out) const {
        for (const auto& behaviour : behaviours_) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) out.push_back(typed);
        }
    }

    // One-argument forms for the type registry (operations "Play", "SetTrigger" and
    // "ResetTrigger"; also "Rebind").
    void PlayState(const std::string& stateName) { Play(stateName); }
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }
    void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }

    // ---- driven by AnimationService ----
    // One step of every layer by deltaSeconds (already multiplied by speed).
    void Advance(float deltaSeconds);
    void RunIKPass();

    void OnEnable() override;
    void OnDisable() override;

    // True while this animator's own step runs (its behaviours and events are called then).
    bool IsStepping() const { return stepping_; }

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float dampVelocity = 0.0f;
    };
    struct PlayingState {
        int state = -1;
        double time = 0.0;
        double previousTime = 0.0;
    };
    enum class RequestKind { None, Play, CrossFade };
    struct Request {
        RequestKind kind = RequestKind::None;
        int state = -1;
        double time = 0.0;  // normalised; Play keeps the current time when -infinity
        double duration = 0.0;
        bool fixed = false;
    };
    struct LayerPlayback {
        PlayingState current;
        PlayingState next;
        bool started = false;
        bool inTransition = false;
        double transitionProgress = 0.0;
        double transitionDuration = 0.0;
        bool transitionFixed = false;
        float weight = 1.0f;
        Request request;
    };
    struct IKGoal {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    enum class Problem : std::uint8_t {
        NoController,
        UnknownParameter,
        WrongParameterType,
        UnknownState,
        UnknownLayer,
        NotActive,
        NoEventReceiver,
        MissingBone,
        BadValue,
    };

    // setup (Animator.cpp)
    void Install(std::shared_ptr<const AnimatorController> controller);
    void ResetPlayback();
    void ApplyDeferredRestart();

    // parameters (Animator_Parameters.cpp)
    int ParameterIndex(int id, AnimatorParameterType wanted, const char* call) const;
    void ReportUnknownParameter(int id, std::string_view name) const;
    int ResolveParameter(std::string_view name, AnimatorParameterType wanted, const char* call) const;
    float ParameterAsNumber(int index) const;

    // states and requests (Animator.cpp)
    int ResolveLayerForState(int stateHash, int layer, int& stateOut, std::string_view nameForLog) const;
    bool RequestAllowed(const char* call, std::string_view stateName, int stateHash) const;
    void QueueRequest(int stateHash, int layer, Request request, std::string_view nameForLog, bool fixedOffset,
                      float offset);
    const LayerPlayback* Playback(int layer, const char* call) const;
    AnimatorStateInfo MakeInfo(int layer, const PlayingState& playing) const;
    const AnimatorState& StateAt(int layer, int state) const;

    // stepping (Animator_Step.cpp)
    bool Running() const;
    bool StepLayer(int layer, double deltaSeconds);
    void AdvanceTime(int layer, PlayingState& playing, double deltaSeconds) const;
    double StateRate(int layer, int state) const;
    bool AdvanceTransition(int layer, double deltaSeconds);
    bool FinishTransition(int layer);
    bool ApplyRequest(int layer);
    bool PlayNow(int layer, int state, double time);
    bool StartTransition(int layer, int state, double offset, double duration, bool fixed);
    bool TryTransitions(int layer);
    bool TransitionPasses(int layer, const AnimatorTransition& transition) const;
    bool ExitTimeReached(int layer, const AnimatorTransition& transition) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);

    // callbacks (Animator_Callbacks.cpp)
    bool NotifyEnter(int layer, const PlayingState& playing);
    bool NotifyUpdate(int layer, const PlayingState& playing);
    bool NotifyExit(int layer, const PlayingState& playing);
    bool NotifyMachineChange(int layer, int fromState, int toState);
    bool EnterMachines(int layer, int machine, int common);
    bool FireEvents(int layer, const PlayingState& playing);
    bool FireEventsOnEntry(int layer, const PlayingState& playing);
    bool FireEvent(int layer, int state, const AnimationEvent& event);
    bool IsMachineInside(int layer, int machine, int ancestor) const;
    int CommonMachine(int layer, int a, int b) const;

    // IK and bones (Animator_IK.cpp)
    IKGoal* Goal(AvatarIKGoal goal, const char* call);
    const IKGoal* Goal(AvatarIKGoal goal, const char* call) const;

    // reporting
    bool ShouldReport(Problem problem, int key) const;
    void Report(Problem problem, int key, const std::string& text, bool warning = false) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> deferredController_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    // [layer][state] and [layer][machine]: the behaviours each one notifies, in order.
    std::vector<std::vector<std::vector<StateMachineBehaviour*>>> stateBehaviours_;
    std::vector<std::vector<std::vector<StateMachineBehaviour*>>> machineBehaviours_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerPlayback> layers_;
    std::array<IKGoal, kAvatarIKGoalCount> goals_{};
    std::array<ObjectRef, kHumanBoneCount> boneCache_{};
    std::array<std::string, kHumanBoneCount> boneNames_{};
    mutable std::vector<std::uint64_t> reported_;
    bool stepping_ = false;
    bool restartPending_ = false;
    bool inIKPass_ = false;
    bool registered_ = false;
};

}  // namespace varn
