#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace varn {

// A static triangle mesh (buildings, props, terrain pieces). It never moves with a body: on an
// object with a Rigidbody it still stands where its own transform puts it.
class MeshCollider : public Collider {
    VARN_COMPONENT(MeshCollider)

    // Indices come in threes, each naming a vertex. A bad mesh is logged and left empty.
    bool SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    ShapeKey Key() const override;
    ColliderShape BuildShape(Vec3 lossyScale) const override;
    bool MovesWithBody() const override { return false; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::uint32_t revision_ = 0;
};

}  // namespace varn
