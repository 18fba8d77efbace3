/*
 * Holds a terrain's height samples and answers height queries from them. Both setters check their
 * input before touching anything, so a refused call leaves the grid and its revision as they were.
 * Every accepted one keeps the sample count equal to the resolution squared, which GetHeight's
 * indexing depends on.
 */
#include "platform/render/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"

namespace varn {

// Needs resolution_ to be declared before heights_: its default of 33 gives 1089 samples.
TerrainData::TerrainData() : heights_(static_cast<std::size_t>(resolution_ * resolution_), 0.0f) {}

std::shared_ptr<TerrainData> TerrainData::Create(Vec3 size, int heightmapResolution) {
    auto data = std::make_shared<TerrainData>();
    data->size = size;
    // A refused resolution is logged and the default 33 x 33 grid stays, so the caller still gets
    // usable data.
    data->SetHeightmapResolution(heightmapResolution);
    return data;
}

bool TerrainData::SetHeightmapResolution(int resolution) {
    if (resolution < 2) {
        Log::Error("terrain heightmap resolution " + std::to_string(resolution) + " is below 2");
        return false;
    }
    resolution_ = resolution;
    heights_.assign(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f);
    ++heightsRevision_;
    return true;
}

bool TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    if (resolution < 2) {
        Log::Error("terrain heightmap resolution " + std::to_string(resolution) + " is below 2");
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected) {
        Log::Error("terrain heights: " + std::to_string(heights.size()) + " samples given, " +
                   std::to_string(expected) + " needed for resolution " + std::to_string(resolution));
        return false;
    }
    // NaN is replaced separately, since one such sample would spread through the interpolation
    // around it.
    for (float& h : heights) h = std::isnan(h) ? 0.0f : MathUtil::Clamp01(h);
    resolution_ = resolution;
    heights_ = std::move(heights);
    ++heightsRevision_;
    return true;
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution_) + static_cast<std::size_t>(x)];
}

// At resolution 33, u = 0.51 gives fx 16.32, so columns 16 and 17 are blended with weight 0.32. At
// u = 1, x0 is already the last column, 32; GetHeight clamps 33 back to it and the weight is 0.
float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = static_cast<float>(resolution_ - 1);
    const float fx = MathUtil::Clamp01(u) * cells;
    const float fz = MathUtil::Clamp01(v) * cells;
    const int x0 = static_cast<int>(fx);
    const int z0 = static_cast<int>(fz);
    const float tx = fx - static_cast<float>(x0);
    const float tz = fz - static_cast<float>(z0);
    const float bottom = MathUtil::LerpUnclamped(GetHeight(x0, z0), GetHeight(x0 + 1, z0), tx);
    const float top = MathUtil::LerpUnclamped(GetHeight(x0, z0 + 1), GetHeight(x0 + 1, z0 + 1), tx);
    return MathUtil::LerpUnclamped(bottom, top, tz) * size.y;
}

}  // namespace varn
