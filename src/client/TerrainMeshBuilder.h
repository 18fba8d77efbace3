#pragma once

#include "client/SceneDrawList.h"

namespace varn {

// Builds the triangles of a heightfield in world space, with texture coordinates in
// tiles (world x and z divided by the tile size) so a layer's texture repeats.
class TerrainMeshBuilder {
public:
    // At most this many vertices per side: large heightmaps are sampled down, since a
    // software rasteriser pays per triangle.
    static constexpr int kMaxSide = 129;

    static Mesh Build(const TerrainDraw& terrain);

private:
    static float SampleHeight(const TerrainDraw& terrain, float u, float v);
};

}  // namespace varn
