/*
 * Turns pointer presses on an object into a named touch button of the engine's InputState,
 * counting presses so that just the first one down and the last one up reach the input.
 */
#include "platform/ui/TouchButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/input/InputState.h"

namespace varn {

unsigned TouchButton::HandledPointerEvents() const {
    return PointerBit(PointerEventKind::Down) | PointerBit(PointerEventKind::Up);
}

void TouchButton::Feed(bool down) const {
    if (buttonName.empty()) {
        Log::Warning("TouchButton on '" + Object().Name() + "' has no button name");
        return;
    }
    Object().OwnerEngine().Service<InputState>().SetTouchButton(buttonName, down);
}

void TouchButton::OnPointerDown(const PointerEvent& /*event*/) {
    if (presses_++ == 0) Feed(true);
}

// With two fingers down the count goes 2, 1, 0 and the release is fed at 0. An Up that arrives
// after OnDisable has zeroed the count is dropped.
void TouchButton::OnPointerUp(const PointerEvent& /*event*/) {
    if (presses_ == 0) return;
    if (--presses_ == 0) Feed(false);
}

void TouchButton::OnDisable() {
    if (presses_ == 0) return;
    presses_ = 0;
    Feed(false);
}

VARN_REGISTER(TouchButton, Component) {
    type.Field("buttonName", &TouchButton::buttonName);
}

}  // namespace varn
