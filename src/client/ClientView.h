#pragma once

#include "client/AdCloseButton.h"
#include "client/ClientOverlays.h"
#include "client/ClientPause.h"
#include "client/ClientWindow.h"
#include "client/ControlPresentation.h"
#include "client/FrameTimes.h"
#include "client/GpuTextureCache.h"
#include "client/ImGuiLayer.h"
#include "client/PlayHud.h"
#include "client/RenderStats.h"
#include "client/SceneCollector.h"
#include "client/SceneDrawList.h"
#include "client/SceneRenderer.h"
#include "client/UiRenderer.h"

namespace varn {

class Engine;

// One frame of the game on screen: the scene through its main camera, the interface over
// it and the client's overlays, into whatever framebuffer is bound (the window, or an
// off-screen target of any size).
class ClientView {
public:
    explicit ClientView(ClientWindow& window);
    ClientView(const ClientView&) = delete;
    ClientView& operator=(const ClientView&) = delete;
    // Its GL objects go with its own context, whichever window drew last.
    ~ClientView() { window_.MakeCurrent(); }

    bool Valid() const { return scene_.Valid(); }
    // Before the engine steps: the screen size the interface lays out for and the
    // cameras' shape, so the game's frame sees the screen it is drawn on.
    static void PrepareEngine(Engine& engine, int width, int height);
    void Render(Engine& engine, int width, int height, float realDeltaTime);

    ImGuiLayer& Gui() { return imgui_; }
    ClientOverlays& Overlays() { return overlays_; }
    ControlPresentation& Controls() { return controls_; }
    ClientPause& Pause() { return pause_; }
    const PlayHud& Hud() const { return hud_; }
    // What the player chose on the client's pause panel since the last call.
    ClientPause::Choice TakePauseChoice() {
        const ClientPause::Choice choice = pauseChoice_;
        pauseChoice_ = ClientPause::Choice::None;
        return choice;
    }
    FrameTimes& Times() { return times_; }
    const RenderStats& Stats() const { return stats_; }
    const SceneDrawList& DrawList() const { return list_; }
    std::size_t Culled() const { return collector_.CulledLastFrame(); }

private:
    ClientWindow& window_;
    GpuTextureCache textures_;
    SceneRenderer scene_;
    SceneCollector collector_;
    SceneDrawList list_;
    ImGuiLayer imgui_;
    UiRenderer ui_;
    ControlPresentation controls_;
    AdCloseButton adClose_;
    PlayHud hud_;
    ClientPause pause_;
    ClientPause::Choice pauseChoice_ = ClientPause::Choice::None;
    bool lookHintGiven_ = false;
    ClientOverlays overlays_;
    FrameTimes times_;
    RenderStats stats_;
    std::size_t lastUiDrawCalls_ = 0;
};

}  // namespace varn
