/*
 * Tracks whether a control is held down and whether it may be operated. A press counts only if the
 * control is usable at that moment, while release and disabling clear it unconditionally, so it
 * cannot stay stuck.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

bool Selectable::IsUsable() const {
    return interactable && Enabled() && Object().ActiveInHierarchy();
}

unsigned Selectable::HandledPointerEvents() const {
    return PointerBit(PointerEventKind::Down) | PointerBit(PointerEventKind::Up);
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    pressed_ = IsUsable();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
}

VARN_REGISTER(Selectable, Component) {
    type.Field("interactable", &Selectable::interactable);
}

}  // namespace varn
