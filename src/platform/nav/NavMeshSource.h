#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Vec3.h"

namespace varn {

class NavMeshGeometry;

enum class NavMeshSourceShape {
    // A solid box of `size` around `center`: its top is floor, its inside never is.
    Box,
    // A flat rectangle of size.x by size.z through `center`, facing the object's up.
    Plane,
    // The triangles listed in `triangles` (three local points each).
    Mesh,
};

// Marks what its object contributes to the navigation mesh: the ground an agent walks on
// and the buildings it walks around. Scene builders add one to every floor and wall.
//
// Shapes are in the object's local space and follow its world pose at build time. The
// mesh is rebuilt from every active source the next time it is needed after a source
// becomes active or inactive; moving a source later needs NavMesh::Rebuild().
class NavMeshSource : public Component {
    VARN_COMPONENT(NavMeshSource)

    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vec3 center{};
    Vec3 size{1.0f, 1.0f, 1.0f};
    // False: the source only blocks (its top is not floor either).
    bool walkable = true;
    std::vector<Vec3> triangles;

    // Appends this source's shape, in world space, to the geometry.
    void AppendTo(NavMeshGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void AppendBox(NavMeshGeometry& geometry) const;
    void AppendPlane(NavMeshGeometry& geometry) const;
    void AppendMesh(NavMeshGeometry& geometry) const;
};

}  // namespace varn
