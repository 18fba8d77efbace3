#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

// The answer of a navigation-mesh query: where it found the mesh (or where a ray along
// it stopped) and how far that is from the query point.
struct NavMeshHit {
    Vec3 position{};
    Vec3 normal{};
    float distance = 0.0f;
    // The area bits of the polygon found (bit 0: walkable).
    int mask = 0;
    bool hit = false;
};

}  // namespace varn
