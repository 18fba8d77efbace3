#pragma once

namespace varn {

// The part of an animation (normalised time) over which a match target is reached.
struct gvMatchTargetTime {
    float start = 0.0f;
    float end = 0.9f;
};

}  // namespace varn
