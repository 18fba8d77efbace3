#pragma once

#include <string_view>

namespace varn {

// The names of the keys and mouse buttons that input is read and fed by. Names are exact
// and case-sensitive:
//   letters "A".."Z"; digits "Alpha0".."Alpha9"; keypad "Keypad0".."Keypad9",
//   "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus",
//   "KeypadEnter", "KeypadEquals"; function keys "F1".."F15";
//   "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End",
//   "PageUp", "PageDown", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
//   "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
//   "LeftCommand", "RightCommand", "CapsLock", "Numlock", "ScrollLock", "Pause", "Print",
//   "Menu"; punctuation "BackQuote", "Minus", "Equals", "LeftBracket", "RightBracket",
//   "Backslash", "Semicolon", "Quote", "Comma", "Period", "Slash";
//   mouse buttons "Mouse0" (primary), "Mouse1" (secondary), "Mouse2" (middle) .. "Mouse6".
class KeyNames {
public:
    static constexpr int kMouseButtons = 7;

    // The key's index, or -1 for a name that is not a key.
    static int IndexOf(std::string_view name);
    static std::string_view NameOf(int index);
    static int Count();
    // The index of "Mouse<button>", or -1 for a button outside 0..6.
    static int MouseButton(int button);
};

}  // namespace varn
