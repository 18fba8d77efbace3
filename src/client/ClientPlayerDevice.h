#pragma once

#include <SDL.h>

#include "app/PlayerDevice.h"
#include "client/AdCloseButton.h"
#include "client/ClientAction.h"
#include "client/ClientPause.h"
#include "client/ControlPresentation.h"
#include "client/InputMapper.h"
#include "client/UiPointerRouter.h"

namespace varn {

// The desktop client's input path without a window, for player scripts and replays: what the
// player does becomes the SDL events the window would deliver, handed to the client's own
// InputMapper, UiPointerRouter and pause, and the on-screen controls are presented at the
// engine's drawing point as the client presents them, so captions, chips and covering are
// what a player sees on a screen of that size.
class ClientPlayerDevice final : public PlayerDevice {
public:
    explicit ClientPlayerDevice(Engine& engine);
    ~ClientPlayerDevice() override;
    ClientPlayerDevice(const ClientPlayerDevice&) = delete;
    ClientPlayerDevice& operator=(const ClientPlayerDevice&) = delete;

    void SetWindow(int width, int height) override;
    void Prepare() override;
    void Key(std::string_view name, bool down) override;
    void MouseMove(Vec2 window) override;
    void Wheel(int steps) override;
    void Finger(Vec2 window, bool down) override;
    void Focus(bool focused) override;
    Vec2 Pointer() const override { return pointer_; }
    void BeforeFrame(float frameTime) override;
    void ReadScreen(PlayerScreen& out) override;
    void PressClientPanel(std::string_view caption) override;
    void Replay(const RecordedInput& input) override;

    // The controls as presented at the last drawing point.
    const ControlPresentation& Presentation() const { return controls_; }
    bool ClientPaused() const { return pause_.Active(); }

    // An event as the window delivered it (a recording's replay feeds them as they came).
    void Feed(const SDL_Event& event);

private:
    void MouseButton(int index, bool down, bool touch);
    void Act(ClientAction action);
    void Present();
    void AddControl(const ControlPresentation::Control& control, PlayerScreen& out);
    void AddIconValues(PlayerScreen& out) const;

    Engine& engine_;
    UiPointerRouter router_;
    InputMapper mapper_;
    ControlPresentation controls_;
    AdCloseButton adClose_;
    ClientPause pause_;
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
    Vec2 pointer_{kDefaultWidth * 0.5f, kDefaultHeight * 0.5f};
};

}  // namespace varn
