#pragma once

#include <SDL.h>

#include "client/ClientAction.h"
#include "platform/engine/Vec2.h"

namespace varn {

class InputState;
class UiPointerRouter;

// Turns SDL's keyboard, mouse and game-controller events into the engine's input: keys and
// mouse buttons by name, the movement axes, "Mouse X" / "Mouse Y" / "Mouse ScrollWheel",
// and the mouse position. A primary click that lands on the interface goes to the
// interface as a touch and does not reach the game as "Mouse0".
//
// The mouse looks ("Mouse X" / "Mouse Y") only while the secondary button is held, or while
// the mouse is captured for looking (kCaptureKey toggles it; Escape and losing the window
// release it): a bare pointer move on the way to an on-screen control never turns the view.
// While captured the pointer is hidden, so primary clicks are the game's and not the
// interface's.
//
// Controller: left stick moves ("Horizontal", "Vertical"), right stick looks ("Mouse X",
// "Mouse Y"); A "Space" (jump), B "Y" (cancel), X "Mouse0" (throw, attack), Y "T" (aim),
// right trigger "Mouse0", left trigger "Mouse1", shoulders "LeftShift" / "LeftControl",
// d-pad the arrow keys, Start pauses, Back shows the help.
class InputMapper {
public:
    // Mouse movement to axis units: the usual 0.1 per pixel.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // Right-stick deflection to "Mouse X/Y" units per second.
    static constexpr float kStickLookPerSecond = 150.0f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerThreshold = 0.5f;

    // Toggles the captured mouse look.
    static constexpr SDL_Scancode kCaptureKey = SDL_SCANCODE_L;

    // What the player last used: keys, a controller, or a touch screen. The mouse alone
    // changes nothing, since a desktop player clicks the screen and still plays on keys.
    enum class Device { Keyboard, Controller, Touch };

    InputMapper(InputState& input, UiPointerRouter* router);
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    // The drawable's height and its pixels per window unit, to turn SDL's top-left window
    // coordinates into the engine's bottom-left pixel coordinates.
    void SetViewport(int drawableHeight, float pixelsPerPoint);
    ClientAction HandleEvent(const SDL_Event& event);
    // Feeds this frame's mouse movement and the controller's sticks (once per frame,
    // before the engine steps).
    void EndEvents(float realDeltaTime);

    void SetInput(InputState& input) { input_ = &input; }
    bool Looking() const { return lookHeld_ || captured_; }
    bool LookCaptured() const { return captured_; }
    void SetLookCaptured(bool captured) { captured_ = captured; }
    Device LastDevice() const { return device_; }
    // While blocked (the client's pause) nothing reaches the game; the client's own keys
    // still give their actions. Blocking releases whatever was held.
    void SetBlocked(bool blocked);
    Vec2 ToScreen(int windowX, int windowY) const;

private:
    ClientAction HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    ClientAction HandleControllerButton(const SDL_ControllerButtonEvent& button);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    static float StickValue(Sint16 raw);

    InputState* input_;
    UiPointerRouter* router_;
    SDL_GameController* controller_ = nullptr;
    int drawableHeight_ = 720;
    float pixelsPerPoint_ = 1.0f;
    float mouseDx_ = 0, mouseDy_ = 0, wheel_ = 0;
    float leftX_ = 0, leftY_ = 0, rightX_ = 0, rightY_ = 0;
    bool rightTrigger_ = false, leftTrigger_ = false;
    bool primaryOnInterface_ = false;
    bool lookHeld_ = false;
    bool captured_ = false;
    bool blocked_ = false;
    Device device_ = Device::Keyboard;
};

}  // namespace varn
