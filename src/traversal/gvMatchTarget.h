#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "traversal/gvMatchTargetTime.h"

namespace varn {

// A pose an animation should bring the character to: the object whose transform is the
// target, the animation that does it, and when in that animation.
struct gvMatchTarget {
    ObjectRef matchTarget;
    std::string animation;
    gvMatchTargetTime matchTime;
};

}  // namespace varn
