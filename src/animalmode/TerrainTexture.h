#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Terrain;
class Texture;

// Swaps the terrain's two ground layers to the pair of textures of the saved environment, and
// puts the terrain's own textures back when the scene ends: terrain layers are shared assets and
// would otherwise keep the last level's ground.
class TerrainTexture : public Component {
    VARN_COMPONENT(TerrainTexture)

    Ref<Terrain> m_terrain;
    std::vector<std::shared_ptr<Texture>> m_textures;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void RestoreTextures();
    void SwapGrassForSand();
    int RecordedCount() const { return static_cast<int>(m_textures.size()); }
    // Which recorded texture a terrain layer shows now (-1: none of them).
    int LayerShows(int layer) const;
    int Layer0() const { return LayerShows(0); }
    int Layer1() const { return LayerShows(1); }

private:
    void SetLayerTexture(int layer, const std::shared_ptr<Texture>& texture);
};

}  // namespace varn
