#include "platform/input/KeyNames.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

// Keys are read by name many times a frame (every binding of every controller): an
// open-addressed table, made at compile time, finds a name with one hash and mostly one
// comparison instead of a walk through all of them.
class NameTable {
public:
    constexpr NameTable() {
        slots_.fill(-1);
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            std::size_t slot = Hash(kNames[i]) & kMask;
            while (slots_[slot] >= 0) slot = (slot + 1) & kMask;
            slots_[slot] = static_cast<std::int16_t>(i);
        }
    }

    constexpr int Find(std::string_view name) const {
        for (std::size_t slot = Hash(name) & kMask;; slot = (slot + 1) & kMask) {
            const int index = slots_[slot];
            if (index < 0 || kNames[static_cast<std::size_t>(index)] == name) return index;
        }
    }

private:
    // A power of two above twice the names, so that a search meets an empty slot soon.
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kMask = kSlots - 1;
    static_assert(kSlots >= 2 * kNames.size());

    static constexpr std::size_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    std::array<std::int16_t, kSlots> slots_{};
};

constexpr NameTable kTable;
static_assert(kTable.Find("Mouse0") == kFirstMouseButton && kTable.Find("A") == 0 && kTable.Find("Nope") == -1);

}  // namespace

int KeyNames::IndexOf(std::string_view name) {
    return kTable.Find(name);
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
