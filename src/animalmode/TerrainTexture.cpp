/*
 * Records every layer's diffuse texture at creation, then on enable writes two of the recorded
 * textures into layers 0 and 1, picked by the saved environment number. The record is the source
 * for each later write, so it has to be taken before the layers are first changed. On destruction
 * the same record is written back.
 */
#include "animalmode/TerrainTexture.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Terrain.h"
#include "platform/render/TerrainData.h"

namespace varn {

VARN_REGISTER(TerrainTexture, Component) {
    type.Field("m_terrain", &TerrainTexture::m_terrain);
    type.Property("recordedTextures", &TerrainTexture::RecordedCount);
    type.Property("layer0", &TerrainTexture::Layer0);
    type.Property("layer1", &TerrainTexture::Layer1);
    type.Operation("RestoreTextures", &TerrainTexture::RestoreTextures);
    type.Operation("SwapGrassForSand", &TerrainTexture::SwapGrassForSand);
}

void TerrainTexture::OnCreate() {
    if (!m_terrain) m_terrain = Ref<Terrain>(Object().GetComponent<Terrain>());
    m_textures.clear();
    const Terrain* terrain = m_terrain.Get();
    if (!terrain || !terrain->terrainData) return;
    const auto& layers = terrain->terrainData->terrainLayers;
    // One slot per layer, so slot i always belongs to layer i; a null layer leaves its slot null
    // instead of shifting the later ones.
    m_textures.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i]) m_textures[i] = layers[i]->diffuseTexture;
    }
}

void TerrainTexture::OnEnable() {
    struct Pair {
        int first;
        const char* line;
    };
    // The number is the first of two neighbouring record slots: a saved 1 picks 2, so layer 0
    // shows recorded texture 2 and layer 1 shows texture 3.
    static constexpr Pair kEnvironments[] = {{0, "Env_1"}, {2, "Env_2"}, {4, "Env_3"}};
    const int env = keys::Read(keys::EnvNo);
    // An unknown environment leaves the layers as they are; no fallback entry is used here.
    if (env < 0 || env > 2) return;
    const Pair& pair = kEnvironments[env];
    const auto recorded = [this](int i) {
        return i < static_cast<int>(m_textures.size()) ? m_textures[static_cast<std::size_t>(i)] : nullptr;
    };
    SetLayerTexture(0, recorded(pair.first));
    SetLayerTexture(1, recorded(pair.first + 1));
    Log::Info(pair.line);
}

void TerrainTexture::OnDestroy() {
    RestoreTextures();
}

// Writes to the layer object held by the terrain data; a missing terrain, data or layer makes the
// call do nothing.
void TerrainTexture::SetLayerTexture(int layer, const std::shared_ptr<Texture>& texture) {
    Terrain* terrain = m_terrain.Get();
    if (!terrain || !terrain->terrainData) return;
    auto& layers = terrain->terrainData->terrainLayers;
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return;
    if (layers[static_cast<std::size_t>(layer)]) layers[static_cast<std::size_t>(layer)]->diffuseTexture = texture;
}

int TerrainTexture::LayerShows(int layer) const {
    const Terrain* terrain = m_terrain.Get();
    if (!terrain || !terrain->terrainData) return -1;
    const auto& layers = terrain->terrainData->terrainLayers;
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size() || !layers[static_cast<std::size_t>(layer)]) {
        return -1;
    }
    const auto& shown = layers[static_cast<std::size_t>(layer)]->diffuseTexture;
    for (std::size_t i = 0; i < m_textures.size(); ++i) {
        // Compares texture pointers, so the first slot wins if two layers shared a texture, and a
        // layer without one matches nothing.
        if (shown && m_textures[i] == shown) return static_cast<int>(i);
    }
    return -1;
}

void TerrainTexture::RestoreTextures() {
    for (std::size_t i = 0; i < m_textures.size(); ++i) {
        if (m_textures[i]) SetLayerTexture(static_cast<int>(i), m_textures[i]);
    }
}

void TerrainTexture::SwapGrassForSand() {
    if (m_textures.size() > 2) SetLayerTexture(0, m_textures[1]);
}

}  // namespace varn
