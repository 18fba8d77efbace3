#pragma once

#include <SDL.h>

#include <string_view>

namespace varn {

// The engine's key names (platform/input/KeyNames.h) for SDL's physical key positions, so
// W, A, S and D are the movement keys whatever the keyboard layout prints on them.
class SdlKeyNames {
public:
    // "" for keys the engine has no name for.
    static std::string_view ForScancode(SDL_Scancode scancode);
    // 0 primary, 1 secondary, 2 middle, 3 and 4 the side buttons; -1 for others.
    static int MouseButtonIndex(Uint8 sdlButton);
};

}  // namespace varn
