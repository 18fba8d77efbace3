/*
 * Turns world positions into normalised terrain coordinates for height queries, and keeps the
 * terrain listed in its engine's RenderWorld while it is enabled.
 */
#include "platform/render/Terrain.h"

#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {

float Terrain::SampleHeight(Vec3 world) const {
    const Vec3 origin = GetTransform().Position();
    if (terrainData == nullptr) return origin.y;
    const Vec3 size = terrainData->size;
    // With origin x 100 and size 1000, world x 350 gives 0.25. A flat or negative size reads
    // coordinate 0 instead of dividing. Values beyond 0..1 are clamped by GetInterpolatedHeight.
    const float u = size.x > 0.0f ? (world.x - origin.x) / size.x : 0.0f;
    const float v = size.z > 0.0f ? (world.z - origin.z) / size.z : 0.0f;
    return origin.y + terrainData->GetInterpolatedHeight(u, v);
}

void Terrain::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
}
void Terrain::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
}

VARN_REGISTER(Terrain, Component) {
    type.Property("flushCount", &Terrain::FlushCount);
    type.Field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage);
    type.Operation("Flush", &Terrain::Flush);
}

}  // namespace varn
