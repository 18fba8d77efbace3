/*
 * Draws one frame of the game: the world is collected into a draw list and rendered first, then
 * the interface, map and overlays are gathered in a single ImGui frame and submitted at the end.
 * PrepareEngine belongs before the engine's step, Render after it. The control presentation is
 * updated early in Render because the ad button, the HUD and the interface renderer all work from
 * it.
 */
#include "client/ClientView.h"

#include <imgui.h>

#include "packages/ads/AdMediationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace varn {

namespace {
// Passes the end pointer because a string_view need not be null-terminated. ImGui needs a current
// font to measure, so this is called only inside the frame.
float OverlayTextWidth(std::string_view text) {
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}
}  // namespace

// The textures and the ImGui layer are declared before the renderers that take them, so they are
// built first and destroyed last.
ClientView::ClientView(ClientWindow& window)
    : window_(window), scene_(textures_), imgui_(window.Handle(), window.GlContext()), ui_(textures_, imgui_) {}

void ClientView::PrepareEngine(Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window keeps the last layout
    engine.Service<UiService>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    // A 1280 by 720 screen gives about 1.78; the check above also keeps the height from being zero
    // here.
    SceneCollector::ApplyAspect(engine.Service<RenderWorld>(), static_cast<float>(width) / static_cast<float>(height));
}

void ClientView::Render(Engine& engine, int width, int height, float realDeltaTime) {
    window_.MakeCurrent();
    stats_.Clear();
    collector_.Collect(engine.Service<RenderWorld>(), list_);
    scene_.Render(list_, width, height, stats_);

    imgui_.BeginFrame(width, height);
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    controls_.Update(engine, &OverlayTextWidth);
    adClose_.Place(engine, controls_);
    const bool hud = hud_.Read(engine);
    if (hud && !lookHintGiven_) {
        // The first time the world is up: the one thing a desktop player cannot guess.
        lookHintGiven_ = true;
        overlays_.Notice("Hold the right mouse button to look around  -  F1: controls  -  F2: touch controls");
    }
    if (hud) hud_.Place(controls_, w, h);
    // The HUD is placed around the controls first, then the markers are given the area it took, or
    // a default Rect without a HUD.
    controls_.UpdateMarkers(hud ? hud_.Placed() : Rect{}, &OverlayTextWidth);
    // Under the interface: the game's panels and covers go over the map; a modal panel
    // hides it.
    const SceneObject* modal = controls_.Activity().ModalPanel();
    if (hud && modal == nullptr) hud_.Draw(background, h);
    ui_.Draw(engine.Service<UiService>(), background, h, &controls_);
    // Drawn after the interface into the same list, so the large map lies over its panel instead
    // of under it.
    if (hud && modal != nullptr && modal->Name() == "MapPanel") {
        if (const SceneObject* area = modal->FindChild("MapArea")) {
            if (const RectTransform* rect = area->GetComponent<RectTransform>())
                hud_.DrawLarge(background, rect->ScreenRect(), h);
        }
    }
    // Interface-only scenes (menus) need no camera; a world without one would stay unseen.
    if (!list_.camera.valid && !engine.Service<RenderWorld>().MeshRenderers().empty()) {
        overlays_.Notice("This scene has no camera to draw its world through");
    }
    if (const AdMediationService* ads = engine.FindService<AdMediationService>()) {
        if (const AdMediationService::ShownAd* shown = ads->Shown()) {
            // An ad shown at 10.0 with 5 seconds to auto-close has 3 left when the real time is
            // 12.0.
            const double elapsed = engine.Clock().realTime - shown->shownAt;
            overlays_.DrawAdCountdown(ads->Settings().autoCloseSeconds - elapsed, static_cast<float>(width),
                                      static_cast<float>(height));
        }
    }
    // Only a real choice is stored, so one made earlier survives later frames until
    // TakePauseChoice collects it.
    if (const ClientPause::Choice choice = pause_.Draw(w, h); choice != ClientPause::Choice::None)
        pauseChoice_ = choice;
    // The interface's draw calls are the previous frame's, as this frame's can be counted only
    // after ImGui has rendered.
    overlays_.Draw(times_, stats_, lastUiDrawCalls_, collector_.CulledLastFrame(), collector_.LowDetailLastFrame(),
                   realDeltaTime, static_cast<float>(width), static_cast<float>(height));
    imgui_.Render();
    const ImDrawData* data = ImGui::GetDrawData();
    if (data != nullptr) {
        for (int i = 0; i < data->CmdListsCount; ++i) {
            stats_.uiDrawCalls += static_cast<std::size_t>(data->CmdLists[i]->CmdBuffer.Size);
        }
    }
    lastUiDrawCalls_ = stats_.uiDrawCalls;
}

}  // namespace varn
