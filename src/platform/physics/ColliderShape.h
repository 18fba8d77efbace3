#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace varn {

// The simulation shape of one collider, already scaled by its object's lossy scale, with the
// data the shape reads from (triangle meshes and height fields point into it). The offset is
// where the shape's centre sits in the collider object's frame (rotated, not scaled).
class ColliderShape {
public:
    ColliderShape();
    ColliderShape(ColliderShape&& other) noexcept;
    ColliderShape& operator=(ColliderShape&& other) noexcept;
    ~ColliderShape();

    static ColliderShape Box(Vec3 halfExtents, Vec3 offset);
    static ColliderShape Sphere(float radius, Vec3 offset);
    // height is the whole length, end caps included, along the direction axis.
    static ColliderShape Capsule(float radius, float height, CapsuleDirection direction, Vec3 offset);
    // Indices come in threes; every one must name a vertex.
    static ColliderShape TriangleMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 scale);
    // resolution x resolution heights in 0..1, row by row along +z, each row along +x; size is
    // the extent along x, the height scale and the extent along z. The object's position is the
    // corner at the first sample.
    static ColliderShape HeightField(int resolution, Vec3 size, const std::vector<float>& heights, Vec3 scale);

    bool IsValid() const { return shape_ != nullptr; }
    btCollisionShape* Shape() const { return shape_.get(); }
    Vec3 Offset() const { return offset_; }
    // Triangle meshes and height fields never move with a body.
    bool IsStaticOnly() const { return staticOnly_; }
    float Volume() const { return volume_; }

private:
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btStridingMeshInterface> mesh_;
    std::vector<float> vertexData_;
    std::vector<int> indexData_;
    std::vector<float> heightData_;
    Vec3 offset_;
    float volume_ = 0.0f;
    bool staticOnly_ = false;
};

}  // namespace varn
