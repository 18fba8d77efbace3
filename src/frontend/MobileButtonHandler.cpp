/*
 * Keeps the held direction in a plain field for others to read, with no event sent.
 */
#include "frontend/MobileButtonHandler.h"

#include "platform/engine/Reflect.h"

namespace varn {

// Names the two events handled below; a new handler needs its bit added here as well.
unsigned MobileButtonHandler::HandledPointerEvents() const {
    return PointerBit(PointerEventKind::Down) | PointerBit(PointerEventKind::Up);
}

void MobileButtonHandler::OnPointerDown(const PointerEvent& /*event*/) {
    buttonPressed = direction;
}

void MobileButtonHandler::OnPointerUp(const PointerEvent& /*event*/) {
    buttonPressed = 0;
}

VARN_REGISTER(MobileButtonHandler, Component) {
    type.Field("buttonPressed", &MobileButtonHandler::buttonPressed);
    type.Field("direction", &MobileButtonHandler::direction);
}

}  // namespace varn
