#pragma once

#include "packages/car/CarController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Fits the physics of a drivable car onto an object whose origin is the middle of the car at
// wheel-mount height: a body box of `bodySize` resting on the suspension, a Rigidbody of
// `mass` with a low centre of mass and some angular drag (so it does not roll over in turns),
// and a CarController whose wheels sit at the box's corners.
struct CarPhysicsRig {
    static constexpr float kBodyFriction = 0.1f;
    static constexpr float kBodyBounciness = 0.3f;
    static CarController& Fit(SceneObject& car, Vec3 bodySize = {1.9f, 1.2f, 4.4f}, float mass = 1200.0f);
};

}  // namespace varn
