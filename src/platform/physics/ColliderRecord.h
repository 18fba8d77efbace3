#pragma once

#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"

namespace varn {

struct BodyRecord;
class CollisionFilter;

// What the physics world keeps for one collider in it. A collider either is part of its body's
// shape (inBody) or has a collision object of its own: static colliders, and triggers, which
// follow their transform even when a body carries them.
struct ColliderRecord {
    // Read every step: kept together at the front.
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    BodyRecord* body = nullptr;
    // The state the simulation was last given, compared each step to notice edits.
    SceneObject* parent = nullptr;
    int layer = 0;
    bool isTrigger = false;
    bool inBody = false;
    bool objectInWorld = false;
    bool needsBuild = true;
    // Game code has moved this static collider: keep its bounds up to date every step.
    bool moving = false;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 position;
    Quat rotation;
    Vec3 shapeOffset;
    Collider::ShapeKey key;
    // The object's hierarchy version when its pose and scale were last taken: while it stays
    // the same, nothing moved and the collider costs no pose reads.
    std::uint64_t poseVersion = 0;

    // Never reused within a world, so contacts and ignore pairs never mix up two registrations.
    std::uint32_t id = 0;
    int ignoreCount = 0;
    std::size_t index = 0;
    const CollisionFilter* filter = nullptr;
    ColliderShape shape;
    std::unique_ptr<btCollisionObject> bulletObject;
    // Where the shape sits in its body's frame (centre of mass), for parts of a body.
    btTransform inBodyFrame = btTransform::getIdentity();
};

}  // namespace varn
