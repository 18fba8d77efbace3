#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Rect.h"

namespace varn {

class Button;
class Engine;
class UiService;

// What a player can reach on the screen right now: the interface controls they can press (a
// pointer landing on their centre reaches them: nothing that catches the pointer lies on top),
// the scene's pause control among them, and whether anything reads the movement keys. The soak
// taps these and reports a screen that offers none of them for too long.
class ScreenControls {
public:
    struct Control {
        Rect rect;  // screen pixels
        bool pause = false;
    };
    struct Summary {
        std::size_t controls = 0;
        bool pause = false;
        bool movement = false;
        bool AnyWayOn() const { return controls > 0 || movement; }
    };

    // Replaces `out` with the reachable controls in draw order; keeps its capacity.
    static void Collect(UiService& ui, std::vector<Control>& out);
    // The topmost clickable pause, resume or continue button (its object's name or one of its
    // click operations says so), reachable or not; null when the scene has none.
    static Button* FindPause(UiService& ui);
    // Whether an active, enabled component reads the movement axes (the hero's input, a driven
    // car or helicopter): the keys W A S D and the arrows then move something.
    static bool HasMovement(const Engine& engine);
    static Summary Summarise(const Engine& engine, const std::vector<Control>& controls);
};

}  // namespace varn
