#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

struct ColliderRecord;

// What the physics world keeps for one rigid body. The Bullet body's frame sits at the centre
// of mass; `offset` is that point in the object's frame.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    // The body's shape when it is not one collider's shape alone (also the empty stand-in).
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> parts;
    // The part whose shape is the body's shape, when there is exactly one, centred.
    ColliderRecord* sole = nullptr;
    bool inWorld = false;
    // Some part sits on a child object, which game code may move relative to the body.
    bool partsOnOtherObjects = false;
    bool shapeDirty = true;
    // A kinematic body sent somewhere by MovePosition/MoveRotation this step.
    bool movedThisStep = false;

    // Settings as last applied.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float dampingStep = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool continuousCollision = false;
    Vec3 offset;
    bool automaticCenterOfMass = true;
    int gravityRevision = -1;

    // Motion and pose as last exchanged with the component and the transform.
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 position;
    Quat rotation;
    // The object's hierarchy version when position and rotation were exchanged last.
    std::uint64_t poseVersion = 0;
    // At the start of the current step: what contacts found in it report as impact speed.
    Vec3 stepVelocity;
    Vec3 stepAngularVelocity;
    Vec3 pendingAngularAcceleration;

    btTransform BulletTransform(Vec3 objectPosition, Quat objectRotation) const;
    // Applies velocity and angularVelocity written by game code since the last exchange.
    void PushEditedMotion();
    // Copies the simulated motion into the component.
    void PullMotion();
};

}  // namespace varn
