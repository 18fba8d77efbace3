/*
 * Translates between input names and small integer indices through one constant table, in which a
 * name's position is its index. IndexOf searches the table, NameOf and Count read it directly, and
 * MouseButton computes a position in its tail without a search. Nothing here changes at run time,
 * so the calls need no particular order.
 */
#include "platform/input/KeyNames.h"

#include <array>

namespace varn {
namespace {

// Mouse buttons come last so that MouseButton() is an offset from the first of them.
constexpr std::array<std::string_view, 115> kNames = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "KeypadEquals",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "F13",
    "F14",
    "F15",
    "Space",
    "Return",
    "Escape",
    "Tab",
    "Backspace",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "LeftCommand",
    "RightCommand",
    "CapsLock",
    "Numlock",
    "ScrollLock",
    "Pause",
    "Print",
    "Menu",
    "BackQuote",
    "Minus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Semicolon",
    "Quote",
    "Comma",
    "Period",
    "Slash",
    "Mouse0",
    "Mouse1",
    "Mouse2",
    "Mouse3",
    "Mouse4",
    "Mouse5",
    "Mouse6",
};

// 115 names less 7 buttons gives 108, the index of "Mouse0".
constexpr int kFirstMouseButton = static_cast<int>(kNames.size()) - KeyNames::kMouseButtons;
// Breaks the build when a name is added after the mouse block or kMouseButtons no longer matches
// it; MouseButton() would otherwise return indices of other keys.
static_assert(kNames[kFirstMouseButton] == "Mouse0");

}  // namespace

int KeyNames::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The comparison is exact, so "a" does not find "A".
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view KeyNames::NameOf(int index) {
    // An index of -1, as IndexOf gives for an unknown name, yields an empty view.
    if (index < 0 || index >= Count()) return {};
    return kNames[static_cast<std::size_t>(index)];
}

int KeyNames::Count() {
    return static_cast<int>(kNames.size());
}

int KeyNames::MouseButton(int button) {
    // Button 2 gives 108 + 2 = 110, "Mouse2"; button 7 would point past the table.
    if (button < 0 || button >= kMouseButtons) return -1;
    return kFirstMouseButton + button;
}

}  // namespace varn
