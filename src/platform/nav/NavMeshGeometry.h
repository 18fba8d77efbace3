#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/Vec3.h"

namespace varn {

// The world-space input of a navigation-mesh build: surfaces the agent may walk on and
// solids it must walk around.
//
// The voxel builder only sees surfaces, so a closed box would read as hollow: the floor
// inside it, under its lid, would look walkable. Boxes therefore also record their
// footprint as a solid volume, which the build clears of walkable floor.
class NavMeshGeometry {
public:
    // A region of space with no walkable floor: a convex footprint in the xz plane
    // between two heights.
    struct SolidVolume {
        std::vector<Vec3> footprint;
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    // One triangle, walkable from above when walkable is true and its slope allows; the
    // winding does not matter.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable = true);
    // A flat four-cornered surface (corners in order around its edge), walkable from above.
    void AddQuad(const std::array<Vec3, 4>& corners, bool walkable = true);
    // A solid box given by its eight corners: corner i is at the +x side when bit 0 of i
    // is set, at +y with bit 1 and at +z with bit 2. Its top is walkable when walkable is
    // true; its inside never is.
    void AddBox(const std::array<Vec3, 8>& corners, bool walkable = true);
    // An axis-aligned box by centre and full size.
    void AddBox(const Vec3& center, const Vec3& size, bool walkable = true);
    void Clear();

    bool Empty() const { return triangleAreas_.empty(); }
    std::size_t TriangleCount() const { return triangleAreas_.size(); }
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    // Per triangle: 1 when it may be walked on from above, 0 when it only blocks.
    const std::vector<unsigned char>& WalkableFlags() const { return triangleAreas_; }
    const std::vector<SolidVolume>& Solids() const { return solids_; }
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }

private:
    void PushTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable);
    int PushVertex(const Vec3& v);
    void AddBoxFace(const std::array<Vec3, 8>& corners, const std::array<int, 4>& face, const Vec3& boxCenter,
                    bool walkable);
    void AddFootprint(const std::array<Vec3, 8>& corners);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> triangleAreas_;
    std::vector<SolidVolume> solids_;
    Vec3 boundsMin_{};
    Vec3 boundsMax_{};
};

}  // namespace varn
