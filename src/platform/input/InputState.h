#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Vec2.h"
#include "platform/input/ButtonState.h"

namespace varn {

// The input of one engine: keys and mouse buttons by name (KeyNames.h), axes, on-screen
// touch buttons and the mouse position. The scenario runner and the desktop client feed
// it; the game reads it through Input and TouchButtons.
//
// Timing: everything fed becomes visible at the start of the next frame (BeginFrame), so a
// whole frame sees one consistent state whatever order components run in. A key fed down
// before frame N reads as pressed (Down) during frame N only, as held from frame N until
// the frame in which its release is seen, and as released (Up) in that frame (see
// ButtonState for presses and releases fed between the same two frames).
//
// Axes: "Horizontal" and "Vertical" are the fed value plus an on-screen stick's touch value
// plus the movement keys (D and RightArrow +1, A and LeftArrow -1; W and UpArrow +1, S and
// DownArrow -1), clamped to -1..1. "Mouse X", "Mouse Y" (movement this frame) and "Mouse
// ScrollWheel" are the fed value unchanged. A fed axis keeps its value until fed again; no
// smoothing is applied.
// More axes can be defined by name.
class InputState : public EngineService {
public:
    InputState();
    // The input of the current engine.
    static InputState& Current();

    void BeginFrame() override;

    // ---- feeding ----
    // Unknown key names are reported (naming the caller and the name) and ignored.
    bool SetKey(std::string_view name, bool down);
    bool SetMouseButton(int button, bool down);
    bool SetAxis(std::string_view name, float value);
    // A second source of an axis, the on-screen stick's: kept apart from SetAxis so a game
    // pad fed every frame does not wipe what a finger holds. It adds to the fed value and
    // the keys, and keeps its value until fed again.
    bool SetTouchAxis(std::string_view name, float value);
    // Touch buttons are named by the scene; a name is known once it has been fed.
    void SetTouchButton(std::string_view name, bool down);
    // In screen pixels from the bottom-left corner.
    void SetMousePosition(Vec2 position);
    // Releases every key, mouse button and touch button and zeroes every axis (the
    // window lost focus); the releases are seen in the next frame as usual.
    void ReleaseAll();
    // A new axis read and fed by name, clamped to -1..1 when asked. Defining an existing
    // name changes nothing and returns false.
    bool DefineAxis(std::string_view name, bool clampToUnit);

    // ---- reading: what the current frame sees ----
    // Null for an unknown name (reported once per name, naming the caller) and for "".
    const ButtonState* Key(std::string_view name, std::string_view caller) const;
    const ButtonState* MouseButton(int button, std::string_view caller) const;
    // Null for a touch button that was never fed.
    const ButtonState* TouchButton(std::string_view name) const;
    // 0 for an unknown axis (reported once per name, naming the caller).
    float Axis(std::string_view name, std::string_view caller) const;
    Vec2 MousePosition() const { return mousePosition_; }
    bool AnyKeyHeld() const;
    bool AnyKeyDown() const;

    // Logs "<caller>: '<name>' is not a known <what>" the first time a name is reported.
    void ReportUnknownOnce(std::string_view caller, std::string_view what, std::string_view name) const;

private:
    struct NamedButton {
        std::string name;
        ButtonState state;
    };
    struct AxisState {
        std::string name;
        bool clampToUnit = false;
        std::array<int, 2> positiveKeys{-1, -1};
        std::array<int, 2> negativeKeys{-1, -1};
        float fed = 0.0f;
        float touch = 0.0f;
        float value = 0.0f;
    };

    void AddKeyAxis(const char* name, const char* positive1, const char* positive2, const char* negative1,
                    const char* negative2);
    float KeyContribution(const AxisState& axis) const;
    AxisState* FindAxis(std::string_view name);
    const AxisState* FindAxis(std::string_view name) const;

    std::vector<ButtonState> keys_;
    std::vector<NamedButton> touchButtons_;
    std::vector<AxisState> axes_;
    Vec2 fedMousePosition_{};
    Vec2 mousePosition_{};
    // Names already reported as unknown: a bad name read every frame is reported once.
    mutable int lastReportedMouseButton_ = 0;
    mutable std::vector<std::pair<std::string, std::string>> reported_;
};

}  // namespace varn
