#include "client/AdCloseButton.h"

#include "client/ControlPresentation.h"
#include "packages/ads/AdPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace varn {

Rect AdCloseButton::Place(Engine& engine, const ControlPresentation& controls) {
    // The panel is a root of its own (it outlives scene loads): no need to search the scene.
    SceneObject* panel = nullptr;
    for (SceneObject* root : engine.Roots()) {
        if (root->ActiveInHierarchy() && root->Name() == AdPanel::kObjectName) panel = root;
    }
    SceneObject* close = panel != nullptr ? panel->FindChild("Close") : nullptr;
    RectTransform* layout = close != nullptr ? close->GetComponent<RectTransform>() : nullptr;
    if (layout == nullptr || !close->ActiveInHierarchy()) return {};
    (void)controls;
    // One corner for every ad: a player learns where the close button is. The open world
    // keeps this corner for its map, so no control of the game lies under it.
    layout->SetAnchors(kCorner, kCorner);
    layout->SetPivot(kCorner);
    layout->SetAnchoredPosition({-kMargin, -kMargin});
    return layout->ScreenRect();
}

}  // namespace varn
