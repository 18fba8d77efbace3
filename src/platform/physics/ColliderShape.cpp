/*
 * Builds Bullet shapes from sizes, triangle lists and height samples, each with the offset of its
 * centre. Box, Sphere and Capsule take sizes as given and work out a volume; TriangleMesh and
 * HeightField apply the scale themselves to copies of the data and leave the volume at 0. Bullet
 * keeps raw pointers into those copies, so they must not be resized or freed while the shape is in
 * use.
 */
#include "platform/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace varn {
namespace {

// Degenerate sizes (a zero scale while something shrinks away) still make a usable shape.
constexpr float kMinExtent = 1e-4f;

// A mirrored size counts by its magnitude: -2 gives 2, and 0 gives 0.0001.
float AtLeastMin(float value) {
    return std::max(std::fabs(value), kMinExtent);
}

}  // namespace

// These are defined here because the header only declares the Bullet types, and a unique_ptr needs
// the whole type to delete what it owns.
ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&& other) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&& other) noexcept = default;
ColliderShape::~ColliderShape() = default;

ColliderShape ColliderShape::Box(Vec3 halfExtents, Vec3 offset) {
    ColliderShape result;
    const btVector3 half(AtLeastMin(halfExtents.x), AtLeastMin(halfExtents.y), AtLeastMin(halfExtents.z));
    result.shape_ = std::make_unique<btBoxShape>(half);
    result.offset_ = offset;
    // Each half extent is half an edge, hence 2 x 2 x 2: halves of 0.5, 1 and 2 give 8, the volume
    // of a 1 x 2 x 4 box.
    result.volume_ = 8.0f * half.x() * half.y() * half.z();
    return result;
}

ColliderShape ColliderShape::Sphere(float radius, Vec3 offset) {
    ColliderShape result;
    const float r = AtLeastMin(radius);
    result.shape_ = std::make_unique<btSphereShape>(r);
    result.offset_ = offset;
    result.volume_ = 4.0f / 3.0f * SIMD_PI * r * r * r;
    return result;
}

ColliderShape ColliderShape::Capsule(float radius, float height, CapsuleDirection direction, Vec3 offset) {
    ColliderShape result;
    const float r = AtLeastMin(radius);
    // A capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(std::fabs(height) - 2.0f * r, 0.0f);
    // Bullet's capsules take the distance between the cap centres, not the whole length: radius
    // 0.5 and height 2 pass a cylinder of 1.
    switch (direction) {
        case CapsuleDirection::X:
            result.shape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case CapsuleDirection::Z:
            result.shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        default:
            result.shape_ = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
    }
    result.offset_ = offset;
    // The cylinder's volume plus that of the sphere its two caps form, with the common factor
    // taken out.
    result.volume_ = SIMD_PI * r * r * (cylinder + 4.0f / 3.0f * r);
    return result;
}

ColliderShape ColliderShape::TriangleMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          Vec3 scale) {
    ColliderShape result;
    result.staticOnly_ = true;
    result.vertexData_.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) {
        result.vertexData_.push_back(v.x * scale.x);
        result.vertexData_.push_back(v.y * scale.y);
        result.vertexData_.push_back(v.z * scale.z);
    }
    result.indexData_ = indices;
    // The vertex and index copies must be complete before this, since the array stores their
    // addresses. Moving the result later hands over the vectors' buffers, so the addresses stay
    // good.
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), result.indexData_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()), result.vertexData_.data(), 3 * static_cast<int>(sizeof(float)));
    result.shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The shape refers to the mesh without owning it; moving the pointer keeps the mesh at the
    // same address.
    result.mesh_ = std::move(mesh);
    return result;
}

ColliderShape ColliderShape::HeightField(int resolution, Vec3 size, const std::vector<float>& heights, Vec3 scale) {
    ColliderShape result;
    result.staticOnly_ = true;
    const float heightScale = size.y * scale.y;
    result.heightData_.resize(heights.size());
    float lowest = heights.empty() ? 0.0f : heights[0] * heightScale;
    float highest = lowest;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const float h = heights[i] * heightScale;
        result.heightData_[i] = h;
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    // Bullet wants some thickness, and centres the field on the middle of its bounds.
    if (highest - lowest < kMinExtent) highest = lowest + kMinExtent;
    auto field = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, result.heightData_.data(), 1.0f,
                                                             lowest, highest, 1, PHY_FLOAT, false);
    const float cells = static_cast<float>(resolution - 1);
    const float width = size.x * scale.x;
    const float length = size.z * scale.z;
    // The samples span one cell fewer than their number: 5 samples over a width of 8 lie 2 apart.
    // Heights were scaled above, so y stays 1.
    field->setLocalScaling(btVector3(width / cells, 1.0f, length / cells));
    // Undoes Bullet's centring so that the first sample's corner lies at the object's position:
    // width and length 8 with heights from 1 to 3 give (4, 2, 4).
    result.offset_ = Vec3(width * 0.5f, (lowest + highest) * 0.5f, length * 0.5f);
    result.shape_ = std::move(field);
    return result;
}

}  // namespace varn
