#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vec3.h"
#include "platform/render/TerrainLayer.h"

namespace varn {

// The shape and ground layers of a terrain, shared by the terrains that show it.
//
// The height field is a square grid of resolution x resolution samples spanning the
// terrain's size in x and z; samples are 0..1 of the size's y. Sample (x, z) is at index
// z * resolution + x, x along the terrain's x axis.
class TerrainData {
public:
    TerrainData();
    static std::shared_ptr<TerrainData> Create(Vec3 size = {1000, 600, 1000}, int heightmapResolution = 33);

    Vec3 size{1000, 600, 1000};
    // Entries may be null (an empty layer slot).
    std::vector<std::shared_ptr<TerrainLayer>> terrainLayers;

    int HeightmapResolution() const { return resolution_; }
    const std::vector<float>& Heights() const { return heights_; }
    // Resizes the grid to flat ground; the resolution must be at least 2.
    bool SetHeightmapResolution(int resolution);
    // Replaces every sample: the list must hold resolution x resolution values. Values
    // are clamped to 0..1.
    bool SetHeights(int resolution, std::vector<float> heights);
    // One sample, 0..1; out-of-range coordinates are clamped to the edge.
    float GetHeight(int x, int z) const;
    // World height above the terrain's origin at normalised position (u, v) in 0..1,
    // interpolated between the four surrounding samples.
    float GetInterpolatedHeight(float u, float v) const;

    // Re-reads the layer list and textures after they were changed in place.
    void RefreshPrototypes() { ++prototypeRefreshes_; }
    int PrototypeRefreshCount() const { return prototypeRefreshes_; }
    // Grows with every change to the height field.
    int HeightsRevision() const { return heightsRevision_; }

private:
    int resolution_ = 33;
    std::vector<float> heights_;
    int prototypeRefreshes_ = 0;
    int heightsRevision_ = 0;
};

}  // namespace varn
