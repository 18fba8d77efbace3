#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace varn {

// A static height field. The object's position is the corner of the first sample; the field
// spans size.x along +x and size.z along +z, and a height of 1 stands size.y high.
class TerrainCollider : public Collider {
    VARN_COMPONENT(TerrainCollider)

    Vec3 size{100.0f, 30.0f, 100.0f};

    // resolution x resolution heights in 0..1, row by row along +z, each row along +x. Bad data
    // is logged and leaves the terrain without a shape.
    bool SetHeights(int resolution, std::vector<float> heights);
    int Resolution() const { return resolution_; }
    const std::vector<float>& Heights() const { return heights_; }

    ShapeKey Key() const override;
    ColliderShape BuildShape(Vec3 lossyScale) const override;
    bool MovesWithBody() const override { return false; }

private:
    int resolution_ = 0;
    std::vector<float> heights_;
    std::uint32_t revision_ = 0;
};

}  // namespace varn
