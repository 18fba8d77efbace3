#pragma once

#include <string_view>

namespace varn {

// The on-screen buttons of the current scene by name, as the current frame sees them
// (held, pressed this frame, released this frame; InputState.h has the timing). The
// interface's TouchButton components feed them while a finger holds them; a name that
// was never fed reads as not pressed.
class TouchButtons {
public:
    static bool Get(std::string_view name);
    static bool GetDown(std::string_view name);
    static bool GetUp(std::string_view name);
};

}  // namespace varn
