/*
 * Translates SDL scancodes and mouse buttons into the key names and button indexes used by the
 * rest of the program, and back again. Key names come from one table indexed by scancode, built on
 * the first lookup and unchanged afterwards. The reverse key lookup searches through the forward
 * one, so both directions share the same names. Mouse buttons are written out twice, once for each
 * direction, and the two lists must agree.
 */
#include "client/SdlKeyNames.h"

#include <array>
#include <utility>

namespace varn {

namespace {
// Scancodes stand for physical key positions, so a name follows the US layout whatever layout is
// active: the key right of Tab is "Q" on a French keyboard as well. Both menu scancodes share one
// name. The views point at string literals and stay valid for the whole run.
constexpr std::pair<SDL_Scancode, std::string_view> kNamedKeys[] = {
    {SDL_SCANCODE_0, "Alpha0"},
    {SDL_SCANCODE_1, "Alpha1"},
    {SDL_SCANCODE_2, "Alpha2"},
    {SDL_SCANCODE_3, "Alpha3"},
    {SDL_SCANCODE_4, "Alpha4"},
    {SDL_SCANCODE_5, "Alpha5"},
    {SDL_SCANCODE_6, "Alpha6"},
    {SDL_SCANCODE_7, "Alpha7"},
    {SDL_SCANCODE_8, "Alpha8"},
    {SDL_SCANCODE_9, "Alpha9"},
    {SDL_SCANCODE_KP_0, "Keypad0"},
    {SDL_SCANCODE_KP_1, "Keypad1"},
    {SDL_SCANCODE_KP_2, "Keypad2"},
    {SDL_SCANCODE_KP_3, "Keypad3"},
    {SDL_SCANCODE_KP_4, "Keypad4"},
    {SDL_SCANCODE_KP_5, "Keypad5"},
    {SDL_SCANCODE_KP_6, "Keypad6"},
    {SDL_SCANCODE_KP_7, "Keypad7"},
    {SDL_SCANCODE_KP_8, "Keypad8"},
    {SDL_SCANCODE_KP_9, "Keypad9"},
    {SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
    {SDL_SCANCODE_KP_DIVIDE, "KeypadDivide"},
    {SDL_SCANCODE_KP_MULTIPLY, "KeypadMultiply"},
    {SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
    {SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
    {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
    {SDL_SCANCODE_KP_EQUALS, "KeypadEquals"},
    {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},
    {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},
    {SDL_SCANCODE_F11, "F11"},
    {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_F13, "F13"},
    {SDL_SCANCODE_F14, "F14"},
    {SDL_SCANCODE_F15, "F15"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_UP, "UpArrow"},
    {SDL_SCANCODE_DOWN, "DownArrow"},
    {SDL_SCANCODE_LEFT, "LeftArrow"},
    {SDL_SCANCODE_RIGHT, "RightArrow"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftControl"},
    {SDL_SCANCODE_RCTRL, "RightControl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_LGUI, "LeftCommand"},
    {SDL_SCANCODE_RGUI, "RightCommand"},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "Numlock"},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"},
    {SDL_SCANCODE_PAUSE, "Pause"},
    {SDL_SCANCODE_PRINTSCREEN, "Print"},
    {SDL_SCANCODE_MENU, "Menu"},
    {SDL_SCANCODE_APPLICATION, "Menu"},
    {SDL_SCANCODE_GRAVE, "BackQuote"},
    {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},
    {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
    {SDL_SCANCODE_BACKSLASH, "Backslash"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"},
    {SDL_SCANCODE_APOSTROPHE, "Quote"},
    {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},
    {SDL_SCANCODE_SLASH, "Slash"},
};

constexpr std::string_view kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Built once: a direct lookup by scancode instead of a search on every key event.
std::array<std::string_view, SDL_NUM_SCANCODES> BuildTable() {
    // Scancodes that get no name below keep an empty view, which is also what ForScancode returns
    // for a value out of range.
    std::array<std::string_view, SDL_NUM_SCANCODES> table{};
    // Works because SDL numbers A to Z without gaps: i = 25 lands on SDL_SCANCODE_Z.
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = kLetters[i];
    for (const auto& [scancode, name] : kNamedKeys) table[scancode] = name;
    return table;
}
}  // namespace

std::string_view SdlKeyNames::ForScancode(SDL_Scancode scancode) {
    static const std::array<std::string_view, SDL_NUM_SCANCODES> table = BuildTable();
    // Checked before indexing, since a value outside the range would read past the array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
    return table[scancode];
}

// The order differs from SDL's, which numbers middle 2 and right 3: here right is 1 and middle is
// 2. Buttons beyond the five give -1.
int SdlKeyNames::MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Matches the exact spelling, including case, and gives SDL_SCANCODE_UNKNOWN when nothing fits.
// The scan goes upwards, so "Menu" returns SDL_SCANCODE_APPLICATION, the lower of its two
// scancodes. It may walk the whole table, unlike the direct lookup in ForScancode.
SDL_Scancode SdlKeyNames::ScancodeFor(std::string_view name) {
    // Unnamed scancodes have an empty name too, so an empty request is answered before it can be
    // compared with them.
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const auto scancode = static_cast<SDL_Scancode>(i);
        if (ForScancode(scancode) == name) return scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// The inverse of MouseButtonIndex: the position in the array is the index, so index 1 gives
// SDL_BUTTON_RIGHT. Any other index gives 0, which is no SDL button, as they start at 1.
Uint8 SdlKeyNames::SdlMouseButton(int index) {
    constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2};
    return index >= 0 && index < 5 ? kButtons[index] : 0;
}

}  // namespace varn
