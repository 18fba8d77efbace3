#pragma once

#include "traversal/gvCrossFadeData.h"

namespace varn {

class Animator;

// Plays a gvCrossFadeData on an animator.
class gvCrossFadeExtension {
public:
    // Duration and offset in normalised time (loops of the states).
    static void CrossFade(Animator& animator, const gvCrossFadeData& data);
    // Duration and offset in seconds.
    static void CrossFadeInFixedTime(Animator& animator, const gvCrossFadeData& data);
};

}  // namespace varn
