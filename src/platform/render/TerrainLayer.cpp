/*
 * Fills a new layer from the arguments, leaving tileOffset at its default; a null texture is
 * stored as given.
 */
#include "platform/render/TerrainLayer.h"

namespace varn {

std::shared_ptr<TerrainLayer> TerrainLayer::Create(std::string name, std::shared_ptr<Texture> diffuse, Vec2 tileSize) {
    auto layer = std::make_shared<TerrainLayer>();
    layer->name = std::move(name);
    layer->diffuseTexture = std::move(diffuse);
    layer->tileSize = tileSize;
    return layer;
}

}  // namespace varn
