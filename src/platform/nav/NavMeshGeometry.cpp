/*
 * Gathers triangles and boxes into flat vertex, index and flag arrays, growing the bounds as it
 * goes. Loose triangles and quads are first turned to face up, box faces are turned outwards, and
 * both end in PushTriangle. A box also leaves a solid: the convex hull of its corners seen from
 * above, with their lowest and highest y. Clear empties the arrays together, because triangles_
 * and the flags must stay in step.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <algorithm>

namespace varn {
namespace {

// The faces of a box in the corner numbering of AddBox (bit 0 x, bit 1 y, bit 2 z).
constexpr std::array<std::array<int, 4>, 6> kBoxFaces = {{
    {0, 2, 6, 4},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 5, 7, 6},  // +z
}};

Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    return Vec3::Cross(b - a, c - a);
}

// Positive when o, a, b turn counter-clockwise with x to the right and z up: (0,0), (1,0), (1,1)
// gives 1. Zero means they lie on one line or two of them coincide.
float Cross2D(const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of points in the xz plane (monotone chain), counter-clockwise.
std::vector<Vec3> ConvexHullXZ(std::vector<Vec3> points) {
    // The chain needs its points ordered by x, then z, and at least one of them.
    std::sort(points.begin(), points.end(),
              [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    std::vector<Vec3> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vec3& p : points) {
        while (k >= 2 && Cross2D(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The limit lower keeps the way back from popping corners the first chain has settled.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2D(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, so the last entry is dropped. An upright box gives
    // eight points in four coinciding pairs and comes out with 4 corners.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

void NavMeshGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable) {
    // Surfaces are walked on from above, whichever way they were wound.
    if (FaceNormal(a, b, c).y < 0.0f) {
        PushTriangle(a, c, b, walkable);
    } else {
        PushTriangle(a, b, c, walkable);
    }
}

void NavMeshGeometry::AddQuad(const std::array<Vec3, 4>& corners, bool walkable) {
    AddTriangle(corners[0], corners[1], corners[2], walkable);
    AddTriangle(corners[0], corners[2], corners[3], walkable);
}

void NavMeshGeometry::AddBox(const std::array<Vec3, 8>& corners, bool walkable) {
    Vec3 center{};
    for (const Vec3& c : corners) center += c;
    center /= 8.0f;
    for (const auto& face : kBoxFaces) AddBoxFace(corners, face, center, walkable);
    AddFootprint(corners);
}

void NavMeshGeometry::AddBox(const Vec3& center, const Vec3& size, bool walkable) {
    const Vec3 half = size * 0.5f;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    }
    AddBox(corners, walkable);
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
    triangleAreas_.clear();
    solids_.clear();
    boundsMin_ = boundsMax_ = Vec3{};
}

void NavMeshGeometry::AddBoxFace(const std::array<Vec3, 8>& corners, const std::array<int, 4>& face,
                                 const Vec3& boxCenter, bool walkable) {
    const Vec3& a = corners[face[0]];
    const Vec3& b = corners[face[1]];
    const Vec3& c = corners[face[2]];
    const Vec3& d = corners[face[3]];
    const Vec3 faceCenter = (a + b + c + d) * 0.25f;
    // Wind each face outwards, so the lid faces up and the bottom faces down and is never
    // taken for floor, however the box was rotated or mirrored.
    const bool outward = Vec3::Dot(FaceNormal(a, b, c), faceCenter - boxCenter) >= 0.0f;
    if (outward) {
        // Not through AddTriangle, which would turn the bottom face up.
        PushTriangle(a, b, c, walkable);
        PushTriangle(a, c, d, walkable);
    } else {
        PushTriangle(a, c, b, walkable);
        PushTriangle(a, d, c, walkable);
    }
}

void NavMeshGeometry::AddFootprint(const std::array<Vec3, 8>& corners) {
    SolidVolume solid;
    solid.minY = corners[0].y;
    solid.maxY = corners[0].y;
    for (const Vec3& c : corners) {
        solid.minY = std::min(solid.minY, c.y);
        solid.maxY = std::max(solid.maxY, c.y);
    }
    solid.footprint = ConvexHullXZ(std::vector<Vec3>(corners.begin(), corners.end()));
    // A box that looks like a line or a point from above has no area to clear.
    if (solid.footprint.size() >= 3) solids_.push_back(std::move(solid));
}

void NavMeshGeometry::PushTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable) {
    triangles_.push_back(PushVertex(a));
    triangles_.push_back(PushVertex(b));
    triangles_.push_back(PushVertex(c));
    triangleAreas_.push_back(walkable ? 1 : 0);
}

int NavMeshGeometry::PushVertex(const Vec3& v) {
    if (vertices_.empty()) {
        // Starting from the first vertex keeps the origin out of the bounds.
        boundsMin_ = boundsMax_ = v;
    } else {
        boundsMin_ = Vec3::Min(boundsMin_, v);
        boundsMax_ = Vec3::Max(boundsMax_, v);
    }
    // Taken before the push: with 6 floats stored, the new vertex is number 2.
    const int index = static_cast<int>(vertices_.size() / 3);
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return index;
}

}  // namespace varn
