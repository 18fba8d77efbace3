#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace varn {

class ControlPresentation;
class Engine;
class RectTransform;

// Keeps the close button of a full-screen ad clear of the game's controls under the ad: a
// player who taps it twice, or taps where the button was, must not press the game's phone
// or pause. The controls count where they take presses as the client draws them (a chip,
// not the touch button's whole rectangle). The button goes to the first place that none of
// them lies under: the corners (top right, top left, bottom left, bottom right), nearer the
// edge if need be, then the middles of the sides; failing all, the one the fewest lie under.
class AdCloseButton {
public:
    // The distance from the screen's edges, in canvas units.
    static constexpr float kMargin = 24.0f;
    static constexpr float kNarrowMargin = 10.0f;

    // Once per frame, with the interface laid out and the controls presented: moves the
    // shown ad's close button when it lies over a control. Returns where it is (screen
    // pixels), or an empty rectangle when no ad is up.
    Rect Place(Engine& engine, const ControlPresentation& controls);

private:
    struct Spot {
        Vec2 anchor;  // also the pivot
        Vec2 offset;  // canvas units from the anchor
    };
    std::vector<Rect> others_;
};

}  // namespace varn
