#include "packages/car/CarPhysicsRig.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

CarController& CarPhysicsRig::Fit(SceneObject& car, Vec3 bodySize, float mass) {
    BoxCollider& box = car.AddComponent<BoxCollider>();
    box.size = bodySize;
    // The box floats a little above the wheel mounts so that only the wheels touch the road.
    box.center = {0.0f, bodySize.y * 0.5f + 0.05f, 0.0f};
    // Painted metal: it glances off walls and other cars and gives a little back, rather than
    // sticking where it touches (the wheels' grip is the controller's, not the body's).
    box.SetFriction(kBodyFriction);
    box.SetBounciness(kBodyBounciness);

    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.mass = mass;
    body.angularDrag = 1.5f;
    body.drag = 0.05f;
    body.SetCenterOfMass({0.0f, 0.0f, 0.0f});
    // At full speed a car covers most of its own length in a physics step: swept, it stops at
    // a thin wall instead of passing through it.
    body.continuousCollision = true;

    CarController& controller = car.AddComponent<CarController>();
    controller.trackWidth = bodySize.x * 0.85f;
    controller.wheelBase = bodySize.z * 0.6f;
    controller.mountHeight = 0.05f;
    return controller;
}

}  // namespace varn
