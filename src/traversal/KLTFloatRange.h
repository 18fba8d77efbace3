#pragma once

namespace varn {

// A min/max/current triple of floats, copied by value (the rope's reach is one).
struct KLTFloatRange {
    float min = 0.0f;
    float max = 0.0f;
    float current = 0.0f;
};

}  // namespace varn
