/*
 * Chooses the mesh and colour a renderer shows and keeps its first material in step with colour
 * changes. The colour functions work through GetMaterial and SetMaterial, so materials after the
 * first are left alone. Enabling and disabling enter and remove the renderer in its object's
 * RenderWorld.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {

std::shared_ptr<const Mesh> MeshRenderer::GetMesh() const {
    return mesh != nullptr ? mesh : Mesh::Primitive(primitive);
}

std::shared_ptr<Material> MeshRenderer::GetMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

Color MeshRenderer::DrawnColor() const {
    const std::shared_ptr<Material> first = GetMaterial();
    return first != nullptr ? first->color : Color::White();
}

void MeshRenderer::SetDrawnColor(Color color) {
    const Color drawn = DrawnColor();
    // A match keeps the present material along with its textures. Otherwise the material is
    // swapped, not tinted, because other renderers may hold it. Setting white on a renderer
    // without materials leaves the list empty.
    if (drawn.r == color.r && drawn.g == color.g && drawn.b == color.b && drawn.a == color.a) return;
    SetMaterial(Material::Paint(color));
}

void MeshRenderer::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
}
void MeshRenderer::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
}

VARN_REGISTER(MeshRenderer, Component) {
    type.Field("primitive", &MeshRenderer::primitive);
    type.Field("castShadows", &MeshRenderer::castShadows);
    type.Field("receiveShadows", &MeshRenderer::receiveShadows);
    type.Property("color", &MeshRenderer::DrawnColor, &MeshRenderer::SetDrawnColor);
}

}  // namespace varn
