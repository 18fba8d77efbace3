#pragma once

#include "platform/physics/Collider.h"

namespace varn {

// A sphere around center; the largest axis of the lossy scale scales the radius.
class SphereCollider : public Collider {
    VARN_COMPONENT(SphereCollider)

    Vec3 center;
    float radius = 0.5f;

    ShapeKey Key() const override;
    ColliderShape BuildShape(Vec3 lossyScale) const override;
};

}  // namespace varn
