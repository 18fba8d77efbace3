#pragma once

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace varn {

class ControlPresentation;
class Engine;
class RectTransform;

// Puts the close button of every full-screen ad in the same place, the top right corner: the
// open world keeps that corner for its map, so a player who taps twice, or taps where the
// button was, presses none of the game's controls.
class AdCloseButton {
public:
    // The distance from the screen's edges, in canvas units.
    static constexpr float kMargin = 24.0f;
    static constexpr Vec2 kCorner{1.0f, 1.0f};

    // Once per frame, with the interface laid out: puts the shown ad's close button in its
    // corner. Returns where it is (screen pixels), or an empty rectangle when no ad is up.
    Rect Place(Engine& engine, const ControlPresentation& controls);
};

}  // namespace varn
