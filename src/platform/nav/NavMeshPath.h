#pragma once

#include <vector>

#include "platform/engine/Vec3.h"

namespace varn {

enum class NavMeshPathStatus {
    // The path reaches the destination.
    Complete,
    // The destination cannot be reached; the path ends at the nearest reachable point.
    Partial,
    // No path: the start or the destination is not on the mesh.
    Invalid,
};

const char* NavMeshPathStatusName(NavMeshPathStatus status);

// A path over the navigation mesh: the corners to walk through, start and end included.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    // The length of the walk along the corners.
    float Length() const;
};

}  // namespace varn
