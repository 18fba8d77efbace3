#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace varn {

// Draws a mesh (a built-in shape or a custom one) at its object's pose with a list of
// materials, one per sub-mesh (built-in shapes have one). The materials are shared:
// changing one changes every renderer that holds it.
class MeshRenderer : public Component {
    VARN_COMPONENT(MeshRenderer)

    PrimitiveMesh primitive = PrimitiveMesh::None;
    // When set, drawn instead of the primitive.
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The custom mesh, else the primitive's shared geometry, else null.
    std::shared_ptr<const Mesh> GetMesh() const;
    // The first material (null when there is none).
    std::shared_ptr<Material> GetMaterial() const;
    // Replaces the first material (adds it when the list is empty).
    void SetMaterial(std::shared_ptr<Material> material);
    // The first material's colour, as the surface is drawn (white without a material); the
    // read-only field "color", so a script can see a repaint the way a player does.
    Color DrawnColor() const;
    // What a scene file's "color" gives: the shared paint of that colour as the first material
    // (nothing changes when the surface is drawn that colour already).
    void SetDrawnColor(Color color);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn
