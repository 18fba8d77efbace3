#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

class Collider;

// One hit of a ray or shape cast. A shape that starts inside a collider reports it with
// distance 0, a zero point and the normal against the cast direction. The collider pointer
// is only good for the frame of the query: keep a Ref<Collider> to hold on to it.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace varn
