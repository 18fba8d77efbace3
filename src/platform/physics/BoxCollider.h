#pragma once

#include "platform/physics/Collider.h"

namespace varn {

// A box in the object's frame: size is its full extent along each local axis, centred on center.
class BoxCollider : public Collider {
    VARN_COMPONENT(BoxCollider)

    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};

    ShapeKey Key() const override;
    ColliderShape BuildShape(Vec3 lossyScale) const override;
};

}  // namespace varn
