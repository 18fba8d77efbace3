#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace varn {

// The built-in shapes. Sizes are in local units: Cube 1 x 1 x 1; Sphere diameter 1;
// Capsule and Cylinder diameter 1, height 2 along y; Plane 10 x 10 in the xz plane facing
// up; Quad 1 x 1 in the xy plane facing -z (towards a camera looking along +z). All are
// centred on the local origin.
enum class PrimitiveMesh { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

const char* PrimitiveMeshName(PrimitiveMesh primitive);

// Triangle geometry in local space. Front faces wind so that Cross(b - a, c - a) points
// out of the surface (clockwise seen from the front in this left-handed frame).
class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    // Three vertex indices per triangle.
    std::vector<int> triangles;

    // The shared, immutable geometry of a built-in shape (built once per process); null
    // for PrimitiveMesh::None.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveMesh primitive);

    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace varn
