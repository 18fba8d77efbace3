#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/TerrainData.h"

namespace varn {

// Shows a terrain data asset with its corner at the object's position (the terrain is
// not rotated or scaled by its transform). Changes to the data show once the terrain is
// flushed.
class Terrain : public Component {
    VARN_COMPONENT(Terrain)

    std::shared_ptr<TerrainData> terrainData;
    bool drawTreesAndFoliage = true;

    // Pushes pending changes of the data to what is drawn. Headless this only counts.
    void Flush() { ++flushes_; }
    int FlushCount() const { return flushes_; }

    // World height of the surface under a world position (its y ignored); the object's
    // height when there is no data. Positions outside the terrain read its edge.
    float SampleHeight(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int flushes_ = 0;
};

}  // namespace varn
