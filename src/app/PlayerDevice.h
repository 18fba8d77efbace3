#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace varn {

class Engine;
struct RecordedInput;

// What a player sees on the screen and could press: the controls as the desktop client draws
// them (laid out for the window, on screen, not covered) and the texts it shows.
struct PlayerScreen {
    struct Control {
        std::string caption;       // what the control reads, rich text tags removed
        std::string chip;          // the key chip or badge drawn on it ("Space", "Esc"); empty when none
        std::string touchName;     // its touch button's input name; empty for a plain button
        Rect drawn;                // screen pixels, bottom-left origin
        bool usable = true;        // false: drawn but greyed out, a press does nothing
        bool clientPanel = false;  // one of the client's own panels (its pause), not the scene's
    };
    std::vector<Control> controls;
    std::vector<std::string> texts;  // every text drawn, rich text tags removed
    int width = 0, height = 0;
};

// A player's devices on the desktop client's own input path, without a window: keys, the
// pointer and touches go in as the window's events would and reach the game exactly as the
// client hands them on (the interface's claim on the pointer, the pause key, the look button).
// Coordinates are window pixels from the top-left, as a desktop pointer reports them.
class PlayerDevice {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    virtual ~PlayerDevice() = default;

    virtual void SetWindow(int width, int height) = 0;
    // The screen size and camera shape, before a scene is loaded and before every frame.
    virtual void Prepare() = 0;
    // A keyboard key by its engine name ("Space", "W"), or a mouse button ("Mouse0".."Mouse6")
    // at the pointer.
    virtual void Key(std::string_view name, bool down) = 0;
    virtual void MouseMove(Vec2 window) = 0;
    virtual void Wheel(int steps) = 0;
    // A finger on the touch screen at a point: the press a touch screen turns into.
    virtual void Finger(Vec2 window, bool down) = 0;
    virtual void Focus(bool focused) = 0;
    virtual Vec2 Pointer() const = 0;
    // Before each frame of `frameTime` seconds: what the client does between its events and
    // the engine's step.
    virtual void BeforeFrame(float frameTime) = 0;
    virtual void ReadScreen(PlayerScreen& out) = 0;
    // Presses a control of the client's own panel (PlayerScreen::Control::clientPanel).
    virtual void PressClientPanel(std::string_view caption) = 0;
    // An input of a recording, fed as the window delivered it.
    virtual void Replay(const RecordedInput& input) = 0;
};

// The desktop client registers the maker of its device; null in a build without the client,
// where player input cannot be fed as the client feeds it.
using PlayerDeviceMaker = std::function<std::unique_ptr<PlayerDevice>(Engine&)>;
extern PlayerDeviceMaker g_playerDevice;

}  // namespace varn
