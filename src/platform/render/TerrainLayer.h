#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vec2.h"
#include "platform/render/Texture.h"

namespace varn {

// One ground texture of a terrain. Layers are shared assets: a change to a layer's
// texture shows on every terrain that uses the layer, and outlives the scene.
class TerrainLayer {
public:
    static std::shared_ptr<TerrainLayer> Create(std::string name, std::shared_ptr<Texture> diffuse,
                                                Vec2 tileSize = {15, 15});

    std::string name;
    std::shared_ptr<Texture> diffuseTexture;
    // World size of one repeat of the texture.
    Vec2 tileSize{15, 15};
    Vec2 tileOffset{0, 0};
};

}  // namespace varn
