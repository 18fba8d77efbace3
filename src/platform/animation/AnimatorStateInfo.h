#pragma once

#include <string_view>

#include "platform/animation/AnimatorTypes.h"

namespace varn {

// What an animator layer is playing: one state, as the layer sees it this frame.
// A default-constructed value (all hashes 0) stands for "no state".
struct AnimatorStateInfo {
    // Hash of "Layer.SubMachine.State" (sub-machines as deep as the state sits).
    int fullPathHash = 0;
    // Hash of the state's own name.
    int shortNameHash = 0;
    // Hash of the state's tag ("" when it has none).
    int tagHash = 0;
    // Loops played so far plus the fraction of the current one; it keeps growing past 1
    // for states that do not loop as well.
    float normalizedTime = 0.0f;
    // Seconds of one loop at speed 1.
    float length = 0.0f;
    // The state's own speed and the value of its speed parameter (1 without one).
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // True when name is the state's name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const {
        int hash = AnimatorHash(name);
        return fullPathHash != 0 && (hash == fullPathHash || hash == shortNameHash);
    }
    bool IsTag(std::string_view tag) const { return fullPathHash != 0 && AnimatorHash(tag) == tagHash; }
};

// Progress of a layer's running transition; all zero when none runs.
struct AnimatorTransitionInfo {
    // 0 at the start of the transition, 1 at its end.
    float normalizedTime = 0.0f;
    // The transition's duration, in seconds when fixed, else in loops of the source state.
    float duration = 0.0f;
    bool fixedDuration = false;
};

}  // namespace varn
