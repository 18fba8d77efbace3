#pragma once

#include <string>

namespace varn {

// One game input as the scene binds it: a keyboard key (or mouse button, "Mouse0"), a
// joystick button and an on-screen touch button, any of which may be empty. It reads as
// pressed when any of its bound sources is. A disabled binding reads as never pressed.
//
// The engine has no joystick device, so the joystick name is kept for the scene's
// configuration only and is not read.
struct InputBinding {
    std::string keyboard;
    std::string joystick;
    std::string touch;
    bool enabled = true;

    InputBinding() = default;
    explicit InputBinding(std::string key, std::string joystickButton = {}, std::string touchButton = {})
        : keyboard(std::move(key)), joystick(std::move(joystickButton)), touch(std::move(touchButton)) {}

    // Held this frame.
    bool GetButton() const;
    // Pressed this frame.
    bool GetButtonDown() const;
    // Released this frame.
    bool GetButtonUp() const;
    bool IsEnabled() const { return enabled; }
};

}  // namespace varn
