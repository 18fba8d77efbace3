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
    // The other way round, for input fed as the window would send it: SDL_SCANCODE_UNKNOWN
    // and 0 for names SDL has no key or button for.
    static SDL_Scancode ScancodeFor(std::string_view name);
    static Uint8 SdlMouseButton(int index);
};

}  // namespace varn
