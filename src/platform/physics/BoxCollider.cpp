/*
 * Builds a box shape from center and size under the object's scale, and packs the same six numbers
 * into the key.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/Reflect.h"

namespace varn {

Collider::ShapeKey BoxCollider::Key() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z, 0.0f, 0.0f}, 0};
}

ColliderShape BoxCollider::BuildShape(Vec3 lossyScale) const {
    const Vec3 extent = Vec3::Scale(size, lossyScale);
    // A mirrored scale makes extent negative: size 2 at scale -3 gives -6, hence half 3.
    const Vec3 half(std::fabs(extent.x) * 0.5f, std::fabs(extent.y) * 0.5f, std::fabs(extent.z) * 0.5f);
    return ColliderShape::Box(half, Vec3::Scale(center, lossyScale));
}

VARN_REGISTER(BoxCollider, Collider) {
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

}  // namespace varn
