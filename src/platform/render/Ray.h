#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

// A half-line from an origin along a unit direction (camera picking, aiming).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace varn
