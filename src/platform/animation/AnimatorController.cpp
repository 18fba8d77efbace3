/*
 * Answers look-ups over a controller's parameters, layers and states with linear scans that return
 * the index of the first match, or -1 for none, and totals the behaviour attachments once at
 * construction.
 */
#include "platform/animation/AnimatorController.h"

namespace varn {

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorControllerLayer> layers)
    : name_(std::move(name)), parameters_(std::move(parameters)), layers_(std::move(layers)) {
    // Walks the member layers_, because the layers argument has already been moved from.
    for (const AnimatorControllerLayer& layer : layers_) {
        for (const AnimatorState& state : layer.states) behaviourCount_ += static_cast<int>(state.behaviours.size());
        for (const AnimatorStateMachine& machine : layer.machines) {
            behaviourCount_ += static_cast<int>(machine.behaviours.size());
        }
    }
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, int nameOrPathHash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const std::vector<AnimatorState>& states = layers_[static_cast<std::size_t>(layer)].states;
    // Full paths first, so "Sub.Idle" and a plain "Idle" elsewhere never mix up.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].fullPathHash == nameOrPathHash) return static_cast<int>(i);
    }
    // Has to run before the short-name pass: with "Sub.Idle" at index 0 and a top-level "Idle" at
    // index 1, the hash of "Idle" matches 1 here, while short names would give 0.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].localPathHash == nameOrPathHash) return static_cast<int>(i);
    }
    // States in different sub-machines can share a short name; the lowest index wins, so reaching
    // the others takes a path hash.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].shortNameHash == nameOrPathHash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace varn
