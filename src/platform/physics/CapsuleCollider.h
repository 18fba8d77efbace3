#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace varn {

// A capsule around center: height is the whole length, caps included, along the direction
// axis. The scale along that axis scales the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
    VARN_COMPONENT(CapsuleCollider)

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    ShapeKey Key() const override;
    ColliderShape BuildShape(Vec3 lossyScale) const override;
};

}  // namespace varn
