#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace varn {

// An on-screen button that holds the input's touch button `buttonName` down while at
// least one pointer presses it (the movement and jump buttons of a touch screen). The game
// reads it through TouchButtons with the usual frame timing. Its object needs a graphic
// that catches the pointer. Disabling the component, or hiding its object, releases it.
class TouchButton : public Component, public PointerHandler {
    VARN_COMPONENT(TouchButton)

    std::string buttonName;

    bool IsHeld() const { return presses_ > 0; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    void Feed(bool down) const;

    int presses_ = 0;
};

}  // namespace varn
