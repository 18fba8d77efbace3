/*
 * Validates and stores a square grid of heights, then builds a height-field shape from it.
 * SetHeights takes a grid whole or leaves the terrain empty, so BuildShape needs to test only the
 * resolution.
 */
#include "platform/physics/TerrainCollider.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

std::string HeightsProblem(int resolution, const std::vector<float>& heights) {
    if (resolution < 2) return "resolution " + std::to_string(resolution) + " is below 2";
    // The test above keeps negative values out of this cast; widening before multiplying avoids
    // int overflow, as at 65536 x 65536.
    const std::size_t expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected) {
        return std::to_string(heights.size()) + " heights given for resolution " + std::to_string(resolution) + " (" +
               std::to_string(expected) + " expected)";
    }
    // Rejects NaN and infinities only; finite heights outside 0..1 pass.
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (!std::isfinite(heights[i])) return "height " + std::to_string(i) + " is not a finite number";
    }
    return {};
}

}  // namespace

bool TerrainCollider::SetHeights(int resolution, std::vector<float> heights) {
    // Counts refused data too, since losing the shape is also a change that Key must show.
    ++revision_;
    const std::string problem = HeightsProblem(resolution, heights);
    if (!problem.empty()) {
        Log::Error("TerrainCollider on '" + Object().Name() + "': " + problem + "; the terrain has no shape");
        resolution_ = 0;
        heights_.clear();
        return false;
    }
    resolution_ = resolution;
    heights_ = std::move(heights);
    return true;
}

Collider::ShapeKey TerrainCollider::Key() const {
    // The revision stands in for the heights, so equal-sized grids still give different keys.
    return {{size.x, size.y, size.z, 0, 0, 0, 0, 0}, revision_};
}

ColliderShape TerrainCollider::BuildShape(Vec3 lossyScale) const {
    if (resolution_ < 2) return {};
    return ColliderShape::HeightField(resolution_, size, heights_, lossyScale);
}

VARN_REGISTER(TerrainCollider, Collider) {
    type.Field("size", &TerrainCollider::size);
}

}  // namespace varn
