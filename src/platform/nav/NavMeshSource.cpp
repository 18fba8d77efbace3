/*
 * Turns one component's shape into world-space geometry for the navigation mesh. Enabling the
 * component adds it to its engine's NavMeshService and disabling removes it. AppendTo picks an
 * append method by shape, and each one passes local points through the object's transform, so the
 * result reflects the pose at the time of the call.
 */
#include "platform/nav/NavMeshSource.h"

#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshService.h"

namespace varn {

void NavMeshSource::AppendTo(NavMeshGeometry& geometry) const {
    switch (shape) {
        case NavMeshSourceShape::Box:
            AppendBox(geometry);
            return;
        case NavMeshSourceShape::Plane:
            AppendPlane(geometry);
            return;
        case NavMeshSourceShape::Mesh:
            AppendMesh(geometry);
            return;
    }
    // Reached only when shape holds a value outside the enum; nothing is appended then.
    Log::Error("NavMeshSource on '" + Object().Name() + "': unknown shape " + std::to_string(static_cast<int>(shape)));
}

void NavMeshSource::AppendBox(NavMeshGeometry& geometry) const {
    const Transform& transform = GetTransform();
    const Vec3 half = size * 0.5f;
    std::array<Vec3, 8> corners;
    // Bits 0, 1 and 2 of i pick the + side on x, y and z: corner 5 (binary 101) lies at +x, -y, +z
    // from center.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                         center.z + ((i & 4) ? half.z : -half.z));
        corners[i] = transform.TransformPoint(local);
    }
    geometry.AddBox(corners, walkable);
}

void NavMeshSource::AppendPlane(NavMeshGeometry& geometry) const {
    const Transform& transform = GetTransform();
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    // The corners run round the rectangle so that, with positive sizes, the cross product of its
    // first two edges points along local +y. size.y plays no part.
    geometry.AddQuad(
        {transform.TransformPoint(center + Vec3(-hx, 0.0f, -hz)),
         transform.TransformPoint(center + Vec3(-hx, 0.0f, hz)), transform.TransformPoint(center + Vec3(hx, 0.0f, hz)),
         transform.TransformPoint(center + Vec3(hx, 0.0f, -hz))},
        walkable);
}

void NavMeshSource::AppendMesh(NavMeshGeometry& geometry) const {
    if (triangles.size() % 3 != 0) {
        Log::Error("NavMeshSource on '" + Object().Name() + "': " + std::to_string(triangles.size()) +
                   " mesh points is not a whole number of triangles; the last " + std::to_string(triangles.size() % 3) +
                   " are ignored");
    }
    const Transform& transform = GetTransform();
    // Adding 2 to i avoids subtracting from an unsigned size, which would wrap on an empty list.
    // With 7 points, i takes 0 and 3, and point 6 is left out.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        geometry.AddTriangle(transform.TransformPoint(triangles[i]), transform.TransformPoint(triangles[i + 1]),
                             transform.TransformPoint(triangles[i + 2]), walkable);
    }
}

void NavMeshSource::OnEnable() {
    Object().OwnerEngine().Service<NavMeshService>().AddSource(*this);
}

void NavMeshSource::OnDisable() {
    Object().OwnerEngine().Service<NavMeshService>().RemoveSource(*this);
}

VARN_REGISTER(NavMeshSource, Component) {
    type.Field("shape", &NavMeshSource::shape);
    type.Field("center", &NavMeshSource::center);
    type.Field("size", &NavMeshSource::size);
    type.Field("walkable", &NavMeshSource::walkable);
}

}  // namespace varn
