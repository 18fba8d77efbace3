#pragma once

#include <string_view>

#include "platform/engine/Vec2.h"

namespace varn {

// What the game reads of the keyboard, mouse and axes, as the current frame sees them
// (InputState.h has the timing). Keys are named as listed in KeyNames.h; an empty name
// reads as not pressed, and an unknown one is reported once and reads as not pressed.
//
// Buttons by role: "Jump" (Space), "Fire1" (Mouse0, LeftControl), "Fire2" (Mouse1,
// LeftAlt), "Fire3" (Mouse2, LeftShift), "Submit" (Return, KeypadEnter), "Cancel" (Escape).
class Input {
public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // 0 primary, 1 secondary, 2 middle; the same as the keys "Mouse0".."Mouse6".
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    // No smoothing is applied, so both read the same value (-1..1 for the movement axes).
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    // In screen pixels from the bottom-left corner.
    static Vec2 MousePosition();
    static bool AnyKey();
    static bool AnyKeyDown();
};

}  // namespace varn
