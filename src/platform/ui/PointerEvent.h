#pragma once

#include <cstdint>

#include "platform/engine/Vec2.h"

namespace varn {

enum class PointerEventKind : std::uint8_t { Down, Up, Click, BeginDrag, Drag, EndDrag };

constexpr unsigned PointerBit(PointerEventKind kind) {
    return 1u << static_cast<unsigned>(kind);
}

// One pointer (the mouse or a finger) as the interface reports it to handlers. Positions
// are screen pixels from the bottom-left corner.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
};

}  // namespace varn
