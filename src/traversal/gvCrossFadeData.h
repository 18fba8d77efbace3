#pragma once

#include <string>

namespace varn {

// A cross-fade as the scene describes it: to stateName on layer over transitionDuration,
// starting the state at timeOffset (see gvCrossFadeExtension for the units).
struct gvCrossFadeData {
    std::string stateName;
    int layer = 0;
    float timeOffset = 0.0f;
    float transitionDuration = 0.0f;
};

}  // namespace varn
