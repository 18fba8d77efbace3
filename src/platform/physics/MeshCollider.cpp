/*
 * Checks a triangle mesh before storing it and builds the collision shape from the stored copy.
 * Each SetMesh raises a revision, which Key hands out in place of the mesh's contents.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

// The first problem with a mesh, or an empty string.
std::string MeshProblem(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) {
        return std::to_string(indices.size()) + " indices do not make whole triangles";
    }
    // With 4 vertices the indices 0 to 3 pass and 4 is reported. A mesh without indices has no
    // problem here, so SetMesh accepts it.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "vertex " + std::to_string(i) + " is not a finite point";
        }
    }
    return {};
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    // Raised before the check because a refused mesh also changes the contents, to empty, and the
    // key must differ then too.
    ++revision_;
    const std::string problem = MeshProblem(vertices, indices);
    if (!problem.empty()) {
        Log::Error("MeshCollider on '" + Object().Name() + "': " + problem + "; the mesh is left empty");
        vertices_.clear();
        indices_.clear();
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    return true;
}

Collider::ShapeKey MeshCollider::Key() const {
    return {{}, revision_};
}

ColliderShape MeshCollider::BuildShape(Vec3 lossyScale) const {
    // Without triangles there is nothing to collide with, even if vertices were given.
    if (indices_.empty()) return {};
    return ColliderShape::TriangleMesh(vertices_, indices_, lossyScale);
}

VARN_REGISTER(MeshCollider, Collider) {}

}  // namespace varn
