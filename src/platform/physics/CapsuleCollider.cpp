/*
 * Turns a capsule's editable fields and its object's scale into a simulation shape. Key gathers
 * the fields so that an edit to any of them can be noticed by comparison, and BuildShape combines
 * the same fields with the scale it is given.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

Collider::ShapeKey CapsuleCollider::Key() const {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0}, 0};
}

ColliderShape CapsuleCollider::BuildShape(Vec3 lossyScale) const {
    int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + Object().Name() + "': direction " + std::to_string(axis) +
                   " is not 0 (x), 1 (y) or 2 (z); using y");
        axis = 1;
    }
    const Vec3 scale(std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z));
    const float along = scale[axis];
    // For axis 1 the other two are z and x. A scale of (2, 3, -4) gives along 3 and across 4, so
    // radius 0.5 becomes 2 and height 2 becomes 6.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    return ColliderShape::Capsule(radius * across, height * along, static_cast<CapsuleDirection>(axis),
                                  Vec3::Scale(center, lossyScale));
}

VARN_REGISTER(CapsuleCollider, Collider) {
    type.Field("center", &CapsuleCollider::center);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
}

}  // namespace varn
