#pragma once

#include "platform/engine/Vec2.h"

namespace varn {

class ControlPresentation;
class UiService;

// Gives the interface first claim on the primary pointer: a press over something that
// catches the pointer becomes a touch of the interface (down, moves, up, and the click the
// interface makes of them) and is kept from the game; a press anywhere else is the game's.
class UiPointerRouter {
public:
    explicit UiPointerRouter(UiService& ui) : ui_(&ui) {}

    void SetService(UiService& ui) { ui_ = &ui; }
    // Presses go by what the client draws: not to a hidden control, nor beside a chip.
    void SetPresentation(const ControlPresentation* presentation) { presentation_ = presentation; }
    // True when the interface took the press (screen pixels from the bottom-left).
    bool PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    // Ends a press without a click (the window lost focus).
    void CancelPointer();
    bool Pressing() const { return pressing_; }

private:
    UiService* ui_;
    const ControlPresentation* presentation_ = nullptr;
    bool pressing_ = false;
    // A chip drawn away from its control: the press goes to the control, shifted by this.
    Vec2 shift_{};
    Vec2 last_{};
};

}  // namespace varn
