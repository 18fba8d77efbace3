/*
 * Turns a square grid of heights into a triangle mesh. Build picks how many vertices a side gets,
 * then samples the heightfield at even steps for positions and slopes, and last joins neighbouring
 * vertices into triangles. Sampling works in fractions of the terrain from 0 to 1, so the mesh may
 * be coarser than the height data.
 */
#include "client/TerrainMeshBuilder.h"

#include <algorithm>

#include "platform/engine/MathUtil.h"

namespace varn {

// Blends the four heights around a point, first along x and then along z. Without usable height
// data the terrain is flat at 0.
float TerrainMeshBuilder::SampleHeight(const TerrainDraw& terrain, float u, float v) {
    if (terrain.heights == nullptr || terrain.resolution < 2) return 0.0f;
    const int last = terrain.resolution - 1;
    const float fx = MathUtil::Clamp01(u) * static_cast<float>(last);
    const float fz = MathUtil::Clamp01(v) * static_cast<float>(last);
    // Stops one short of the last sample so that x0 + 1 exists. With resolution 5 and u = 1, fx is
    // 4, x0 is 3 and tx is 1, which gives exactly the last sample.
    const int x0 = std::min(static_cast<int>(fx), last - 1);
    const int z0 = std::min(static_cast<int>(fz), last - 1);
    const float tx = fx - static_cast<float>(x0);
    const float tz = fz - static_cast<float>(z0);
    const auto at = [&](int x, int z) { return terrain.heights[z * terrain.resolution + x]; };
    const float h0 = MathUtil::LerpUnclamped(at(x0, z0), at(x0 + 1, z0), tx);
    const float h1 = MathUtil::LerpUnclamped(at(x0, z0 + 1), at(x0 + 1, z0 + 1), tx);
    return MathUtil::LerpUnclamped(h0, h1, tz) * terrain.size.y;
}

Mesh TerrainMeshBuilder::Build(const TerrainDraw& terrain) {
    Mesh mesh;
    mesh.name = "Terrain";
    // The lower bound of 2 keeps side - 1 from being zero in the step below.
    const int side = std::clamp(terrain.resolution, 2, kMaxSide);
    const float tile = terrain.tileSize > 0.0f ? terrain.tileSize : 10.0f;
    const float step = 1.0f / static_cast<float>(side - 1);
    const auto vertexCount = static_cast<std::size_t>(side * side);
    mesh.vertices.reserve(vertexCount);
    mesh.normals.reserve(vertexCount);
    mesh.uv.reserve(vertexCount);
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) * step;
            const float v = static_cast<float>(z) * step;
            const float h = SampleHeight(terrain, u, v);
            // Central differences give smooth shading across the cells.
            const float dx = (SampleHeight(terrain, u + step, v) - SampleHeight(terrain, u - step, v)) /
                             (2.0f * step * terrain.size.x);
            const float dz = (SampleHeight(terrain, u, v + step) - SampleHeight(terrain, u, v - step)) /
                             (2.0f * step * terrain.size.z);
            const Vec3 local{u * terrain.size.x, h, v * terrain.size.z};
            const Vec3 world = terrain.position + local;
            mesh.vertices.push_back(world);
            // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz).
            mesh.normals.push_back(Vec3(-dx, 1.0f, -dz).Normalized());
            // Taken from world rather than local position, so the pattern runs on across adjoining
            // terrains with the same tile size.
            mesh.uv.push_back({world.x / tile, world.z / tile});
        }
    }
    const int row = side;
    mesh.triangles.reserve(static_cast<std::size_t>((side - 1) * (side - 1) * 6));
    for (int z = 0; z + 1 < row; ++z) {
        for (int x = 0; x + 1 < row; ++x) {
            // With row = 3, x = 1 and z = 1, a is 4 and the cell becomes triangles 4, 7, 8 and 4,
            // 8, 5.
            const int a = z * row + x;
            // Cross(+x, +z) is down in this frame, so the up-facing order is a, a+row, a+row+1.
            mesh.triangles.insert(mesh.triangles.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return mesh;
}

}  // namespace varn
