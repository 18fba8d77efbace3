#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace varn {

// Turns a held on-screen button into a direction: `direction` while held, 0 once released.
class MobileButtonHandler : public Component, public PointerHandler {
    VARN_COMPONENT(MobileButtonHandler)

    int buttonPressed = 0;
    int direction = 0;

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace varn
