#pragma once

#include <vector>

#include "platform/render/Rect.h"

namespace varn {

class Engine;
class RectTransform;

// Keeps the close button of a full-screen ad clear of the game's controls under the ad: a
// player who taps it twice, or taps where the button was, must not press the game's phone
// or pause. The button goes to the first corner of the screen that no control of the game
// lies under (top right, top left, bottom left, bottom right), or, failing that, to the one
// that the least of them lie under.
class AdCloseButton {
public:
    // The distance from the screen's edges, in canvas units.
    static constexpr float kMargin = 24.0f;

    // Once per frame, with the interface laid out: moves the shown ad's close button when
    // it lies over a control. Returns where it is (screen pixels), or an empty rectangle
    // when no ad is up.
    Rect Place(Engine& engine);

private:
    static void PutInCorner(RectTransform& layout, int corner);
    std::vector<Rect> others_;
};

}  // namespace varn
