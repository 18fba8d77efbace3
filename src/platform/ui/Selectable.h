#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace varn {

// The base of the controls a player operates (buttons, sliders). A control is usable when
// its object is active in the hierarchy, the component is enabled and it is interactable;
// an unusable control still takes its pointer events (they do not pass to the objects
// behind it) but ignores them.
class Selectable : public Component, public PointerHandler {
    VARN_COMPONENT(Selectable)

    bool interactable = true;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsUsable() const;
    // Held down by a pointer right now (for drawing the pressed look).
    bool IsPressed() const { return pressed_; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace varn
