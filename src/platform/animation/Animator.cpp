/*
 * Holds the control side of an animator: it takes a shared controller, builds this animator's own
 * behaviour objects and playback records from it, and turns play and cross-fade calls into
 * requests stored per layer. A request passes an allowed check, has its layer and state resolved,
 * and then waits in that layer's slot; the queries read the same layer records back. Controller
 * changes and rebinds made while the animator is stepping are set aside and carried out later by
 * ApplyDeferredRestart. Joining and leaving the AnimationService follows enabling and disabling.
 * Problems go through one reporting path that logs each distinct problem once per animator.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace varn {

namespace {
// Gives the name queries something to refer to when there is no name, since they return a
// reference and a temporary would dangle.
const std::string kNoName;

// kCurrentTime passes through; anything else that is not a time of 0 or more starts at 0.
double PlayStartTime(float normalizedTime) {
    // Tested before the range check so that the marker reaches the request unchanged.
    if (normalizedTime == Animator::kCurrentTime) return normalizedTime;
    // NaN, infinities and negative times become 0; a time above 1 is kept, so 1.25 stays 1.25.
    return std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0;
}
}  // namespace

// A copy takes the settings and shares the controller, but not the playback: Install gives it
// behaviour objects of its own, parameters at their defaults and layers at their default weights.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion),
      keepStateOnDisable(other.keepStateOnDisable),
      updateMode(other.updateMode),
      boneNames_(other.boneNames_) {
    Install(other.controller_);
}

Animator::~Animator() = default;

// ---------------------------------------------------------------- controller and lifecycle

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Installing destroys the behaviour objects and the layer records, which a step in progress
    // may be using, so the change waits. The separate flag is needed because a null controller is
    // a valid request to clear the current one.
    if (stepping_) {
        deferredController_ = std::move(controller);
        restartPending_ = true;
        return;
    }
    Install(std::move(controller));
}

// Rebuilds everything that depends on the controller. behaviours_ owns the objects; the per-state
// and per-machine lists hold plain pointers into it, so all three have to be cleared and refilled
// together. With a null controller they stay empty, as do the parameters and layers.
void Animator::Install(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // An immediate install replaces whatever was still set aside.
    deferredController_.reset();
    behaviours_.clear();
    stateBehaviours_.clear();
    machineBehaviours_.clear();
    if (controller_) {
        behaviours_.reserve(static_cast<std::size_t>(controller_->BehaviourCount()));
        for (const AnimatorControllerLayer& layer : controller_->Layers()) {
            // One list per machine. A machine's behaviour is created once and shared by the states
            // inside that machine, so data it keeps is common to them.
            std::vector<std::vector<StateMachineBehaviour*>> machines(layer.machines.size());
            for (std::size_t m = 0; m < layer.machines.size(); ++m) {
                for (const StateMachineBehaviourFactory& factory : layer.machines[m].behaviours) {
                    behaviours_.push_back(factory());
                    // A factory may return null; such an entry never reaches the lists, so code
                    // walking them needs no null check.
                    if (behaviours_.back()) machines[m].push_back(behaviours_.back().get());
                }
            }
            std::vector<std::vector<StateMachineBehaviour*>> states(layer.states.size());
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                // Enclosing machines outermost first, then the state's own attachments.
                std::vector<int> chain;
                // Climbs from the state's innermost machine to the root; a negative index ends the
                // walk, so the parent links must not form a loop. For a state in machine 2 whose
                // parent is machine 0, the chain is 2, 0 and the reversed pass below adds the
                // behaviours of 0 before those of 2.
                for (int m = layer.states[s].machine; m >= 0; m = layer.machines[static_cast<std::size_t>(m)].parent) {
                    chain.push_back(m);
                }
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    const auto& list = machines[static_cast<std::size_t>(*it)];
                    states[s].insert(states[s].end(), list.begin(), list.end());
                }
                for (const StateMachineBehaviourFactory& factory : layer.states[s].behaviours) {
                    behaviours_.push_back(factory());
                    if (behaviours_.back()) states[s].push_back(behaviours_.back().get());
                }
            }
            // Moved only now, because the state lists above are filled from it. Both outer vectors
            // gain one entry per layer and so share the controller's layer index.
            machineBehaviours_.push_back(std::move(machines));
            stateBehaviours_.push_back(std::move(states));
        }
    }
    ResetPlayback();
}

void Animator::Rebind() {
    if (stepping_) {
        // Setting aside the current controller marks this as a restart without a switch:
        // ApplyDeferredRestart finds the two equal and resets playback only.
        deferredController_ = controller_;
        restartPending_ = true;
        return;
    }
    ResetPlayback();
}

// Puts parameters and layers back to the controller's defaults, dropping waiting requests and
// weights set at run time. The behaviour objects are left alone, which is what separates a rebind
// from an install. Both vectors follow the controller's order, so its indices are valid in them.
void Animator::ResetPlayback() {
    parameters_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->Parameters()) {
        parameters_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool, 0.0f});
    }
    for (const AnimatorControllerLayer& layer : controller_->Layers()) {
        LayerPlayback playback;
        playback.weight = layer.defaultWeight;
        layers_.push_back(playback);
    }
}

void Animator::ApplyDeferredRestart() {
    if (!restartPending_) return;
    // Cleared before the work starts, so that a restart asked for from here on is not wiped out
    // afterwards.
    restartPending_ = false;
    if (deferredController_ == controller_) {
        deferredController_.reset();
        ResetPlayback();
    } else {
        Install(std::move(deferredController_));
    }
}

void Animator::OnEnable() {
    // Keeps the animator from joining the service twice.
    if (registered_) return;
    Object().OwnerEngine().Service<AnimationService>().Add(*this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (registered_) {
        // Uses the lookup that can come back empty, so leaving also works when there is no service
        // to leave.
        if (auto* service = Object().OwnerEngine().FindService<AnimationService>()) service->Remove(*this);
        registered_ = false;
    }
    // Goes through Rebind rather than ResetPlayback, so that an animator disabled in the middle of
    // its own step is reset only afterwards.
    if (!keepStateOnDisable) Rebind();
}

// ---------------------------------------------------------------- reporting

bool Animator::ShouldReport(Problem problem, int key) const {
    // Packs the problem into the upper 32 bits and the key into the lower 32. The key goes through
    // an unsigned 32-bit type first: a key of -1 becomes 0xFFFFFFFF, where direct widening would
    // set the upper bits as well and hide the problem.
    std::uint64_t code = (static_cast<std::uint64_t>(problem) << 32) | static_cast<std::uint32_t>(key);
    // The list outlives rebinds and controller changes, so a problem already logged stays quiet
    // after them.
    if (std::find(reported_.begin(), reported_.end(), code) != reported_.end()) return false;
    reported_.push_back(code);
    return true;
}

// The key decides what counts as the same problem; the text does not. Later calls with the same
// pair are dropped even if their wording differs.
void Animator::Report(Problem problem, int key, const std::string& text, bool warning) const {
    if (!ShouldReport(problem, key)) return;
    std::string line = "Animator on '" + Object().Name() + "': " + text;
    if (warning) {
        Log::Warning(line);
    } else {
        Log::Error(line);
    }
}

// ---------------------------------------------------------------- states and requests

const AnimatorState& Animator::StateAt(int layer, int state) const {
    return controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// Gate for every play and cross-fade call. Passing it guarantees a controller, which the resolving
// and queueing steps then use without checking.
bool Animator::RequestAllowed(const char* call, std::string_view stateName, int stateHash) const {
    if (controller_ && IsActiveAndEnabled()) return true;
    // Names are only spelled out when something is wrong: requests by hash stay cheap.
    std::string what = std::string(call) + "(" +
                       (stateName.empty() ? std::to_string(stateHash) : "'" + std::string(stateName) + "'") + ")";
    if (!controller_) {
        // The fixed key 0 means one message for the whole animator, whichever call came first.
        Report(Problem::NoController, 0, what + " needs a controller");
    } else {
        // Keyed by the call's name, so Play and CrossFade are each reported once, whatever state
        // they asked for.
        Report(Problem::NotActive, AnimatorHash(call), what + " ignored: the animator is not active and enabled", true);
    }
    return false;
}

// Returns the layer and puts the state's index in stateOut, or returns -1 with stateOut negative.
// Layer -1 searches all layers from 0 up and the first match wins: with three layers it tries 0,
// 1, 2, while layer 1 tries only 1.
int Animator::ResolveLayerForState(int stateHash, int layer, int& stateOut, std::string_view nameForLog) const {
    stateOut = -1;
    if (layer >= controller_->LayerCount() || layer < -1) {
        Report(Problem::UnknownLayer, layer,
               "no layer " + std::to_string(layer) + " (the controller '" + controller_->Name() + "' has " +
                   std::to_string(controller_->LayerCount()) + ")");
        return -1;
    }
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? controller_->LayerCount() - 1 : layer;
    for (int i = first; i <= last; ++i) {
        stateOut = controller_->FindState(i, stateHash);
        if (stateOut >= 0) return i;
    }
    std::string name =
        nameForLog.empty() ? "with hash " + std::to_string(stateHash) : "'" + std::string(nameForLog) + "'";
    // Keyed by the state's hash alone, so a state missing from several layers is logged for the
    // first one asked.
    Report(Problem::UnknownState, stateHash,
           "no state " + name + (layer < 0 ? std::string(" in any layer") : " in layer " + std::to_string(layer)) +
               " of the controller '" + controller_->Name() + "'");
    return -1;
}

// Completes a request and stores it on its layer. A request that cannot be resolved is dropped,
// leaving any earlier one in place.
void Animator::QueueRequest(int stateHash, int layer, Request request, std::string_view nameForLog, bool fixedOffset,
                            float offset) {
    int state = -1;
    int resolved = ResolveLayerForState(stateHash, layer, state, nameForLog);
    if (resolved < 0) return;
    request.state = state;
    if (request.kind == RequestKind::CrossFade) {
        double length = StateAt(resolved, state).length;
        double start = std::isfinite(offset) ? std::max(0.0f, offset) : 0.0;
        // Start times are stored as a fraction of the state's length: 0.5 seconds into a 2 second
        // state becomes 0.25. A normalized offset is used as it is.
        request.time = fixedOffset ? start / length : start;
        // A negative or non-finite duration becomes 0. The unit, seconds or normalized, stays as
        // the request's flag says.
        if (!std::isfinite(request.duration) || request.duration < 0.0) request.duration = 0.0;
    }
    // Each layer has one slot, so of several requests waiting on the same layer the last one wins.
    layers_[static_cast<std::size_t>(resolved)].request = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!RequestAllowed("Play", stateName, 0)) return;
    Request request;
    request.kind = RequestKind::Play;
    request.time = PlayStartTime(normalizedTime);
    // The offset arguments matter only to cross-fades; for Play the start time is already in the
    // request.
    QueueRequest(AnimatorHash(stateName), layer, request, stateName, false, 0.0f);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!RequestAllowed("Play", {}, stateHash)) return;
    Request request;
    request.kind = RequestKind::Play;
    request.time = PlayStartTime(normalizedTime);
    QueueRequest(stateHash, layer, request, {}, false, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedOffset) {
    if (!RequestAllowed("CrossFade", stateName, 0)) return;
    // State -1 and time 0 are placeholders that QueueRequest fills in.
    Request request{RequestKind::CrossFade, -1, 0.0, normalizedDuration, false};
    QueueRequest(AnimatorHash(stateName), layer, request, stateName, false, normalizedOffset);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    if (!RequestAllowed("CrossFade", {}, stateHash)) return;
    Request request{RequestKind::CrossFade, -1, 0.0, normalizedDuration, false};
    QueueRequest(stateHash, layer, request, {}, false, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedOffset) {
    if (!RequestAllowed("CrossFadeInFixedTime", stateName, 0)) return;
    // The flag marks the duration as seconds, and it stays in seconds; only the offset is
    // converted to a fraction.
    Request request{RequestKind::CrossFade, -1, 0.0, seconds, true};
    QueueRequest(AnimatorHash(stateName), layer, request, stateName, true, fixedOffset);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float fixedOffset) {
    if (!RequestAllowed("CrossFadeInFixedTime", {}, stateHash)) return;
    Request request{RequestKind::CrossFade, -1, 0.0, seconds, true};
    QueueRequest(stateHash, layer, request, {}, true, fixedOffset);
}

// ---------------------------------------------------------------- state queries

const Animator::LayerPlayback* Animator::Playback(int layer, const char* call) const {
    if (!controller_) {
        Report(Problem::NoController, 0, std::string(call) + " needs a controller");
        return nullptr;
    }
    // Here -1 is an unknown layer, unlike in the requests, where it means a search through all
    // layers. The returned pointer is valid only until the layers are next rebuilt.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Report(Problem::UnknownLayer, layer,
               std::string(call) + ": no layer " + std::to_string(layer) + " (the controller '" + controller_->Name() +
                   "' has " + std::to_string(layers_.size()) + ")");
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

AnimatorStateInfo Animator::MakeInfo(int layer, const PlayingState& playing) const {
    AnimatorStateInfo info;
    if (playing.state < 0) return info;
    const AnimatorState& state = StateAt(layer, playing.state);
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.tagHash = state.tagHash;
    info.normalizedTime = static_cast<float>(playing.time);
    info.length = state.length;
    info.speed = state.speed;
    // A negative index means that no parameter drives the speed, hence the neutral factor 1. The
    // state's own speed is reported separately, not multiplied in.
    info.speedMultiplier = state.speedParameter >= 0 ? ParameterAsNumber(state.speedParameter) : 1.0f;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = Playback(layer, "GetCurrentAnimatorStateInfo");
    // Until the layer has started there is no current state, and the caller gets a default info.
    if (playback == nullptr || !playback->started) return {};
    return MakeInfo(layer, playback->current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = Playback(layer, "GetNextAnimatorStateInfo");
    if (playback == nullptr || !playback->inTransition) return {};
    return MakeInfo(layer, playback->next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    const LayerPlayback* playback = Playback(layer, "GetAnimatorTransitionInfo");
    if (playback == nullptr || !playback->inTransition) return {};
    return {static_cast<float>(playback->transitionProgress), static_cast<float>(playback->transitionDuration),
            playback->transitionFixed};
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = Playback(layer, "IsInTransition");
    return playback != nullptr && playback->inTransition;
}

// The name queries answer an unknown layer or a missing controller with the empty name and log
// nothing, unlike the info queries. The reference points into the controller, so copy the name if
// it must outlast a controller change.
const std::string& Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return kNoName;
    const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    return playback.started ? StateAt(layer, playback.current.state).name : kNoName;
}

AnimatorPose Animator::CurrentPose(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return AnimatorPose::None;
    const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    return playback.started ? StateAt(layer, playback.current.state).pose : AnimatorPose::None;
}

const std::string& Animator::NextStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return kNoName;
    const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    // The next state is only meaningful during a transition, so that flag is tested before its
    // index is used.
    return playback.inTransition ? StateAt(layer, playback.next.state).name : kNoName;
}

// ---------------------------------------------------------------- layers

int Animator::LayerCount() const {
    return controller_ ? controller_->LayerCount() : 0;
}

const std::string& Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= controller_->LayerCount()) return kNoName;
    return controller_->Layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    const LayerPlayback* playback = Playback(layer, "GetLayerWeight");
    return playback != nullptr ? playback->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (Playback(layer, "SetLayerWeight") == nullptr) return;
    // The finite test comes first because clamp would let NaN through. A weight of 1.5 becomes 1,
    // and NaN or infinity becomes 0. The value lasts until the next playback reset.
    layers_[static_cast<std::size_t>(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// ---------------------------------------------------------------- registration

VARN_REGISTER(Animator, Component) {
    // These four fields are the same settings the copy constructor carries over; a new setting
    // needs adding in both places.
    type.Field("speed", &Animator::speed);
    type.Field("applyRootMotion", &Animator::applyRootMotion);
    type.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    type.Field("updateMode", &Animator::updateMode);
    // Play is overloaded, so its name alone does not pick out one method; PlayState is bound under
    // that name instead.
    type.Operation("Play", &Animator::PlayState);
    type.Operation("SetTrigger", &Animator::SetTriggerByName);
    type.Operation("ResetTrigger", &Animator::ResetTriggerByName);
    type.Operation("Rebind", &Animator::Rebind);
}

}  // namespace varn
