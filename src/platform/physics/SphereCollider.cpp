/*
 * Describes a sphere to the collider base through a key of its four settings and a shape with the
 * scale applied.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflect.h"

namespace varn {

Collider::ShapeKey SphereCollider::Key() const {
    return {{center.x, center.y, center.z, radius, 0, 0, 0, 0}, 0};
}

ColliderShape SphereCollider::BuildShape(Vec3 lossyScale) const {
    // Absolute values keep a mirrored axis from shrinking or negating the radius: 0.5 under scale
    // (1, -3, 2) gives 1.5.
    const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    return ColliderShape::Sphere(radius * scale, Vec3::Scale(center, lossyScale));
}

VARN_REGISTER(SphereCollider, Collider) {
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius);
}

}  // namespace varn
