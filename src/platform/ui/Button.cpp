/*
 * Funnels clicks into one event: pointer clicks and the reflected Click pass through TryClick's
 * check, while InvokeClick reaches the event directly.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Reflect.h"

namespace varn {

bool Button::AddClickBinding(const ComponentRef& target, std::string_view operation, Value argument) {
    return onClick_.AddBinding(*this, target, operation, std::move(argument));
}

bool Button::AddClickBinding(SceneObject& object, std::string_view typeName, std::string_view operation,
                             Value argument) {
    return onClick_.AddBinding(*this, object, typeName, operation, std::move(argument));
}

void Button::AddClickListener(std::function<void()> listener) {
    onClick_.AddListener(std::move(listener));
}

// True means the event was invoked, even if nothing is bound or listening.
bool Button::TryClick() {
    if (!IsClickable()) return false;
    InvokeClick();
    return true;
}

void Button::InvokeClick() {
    onClick_.Invoke(*this);
}

// Click is enumerator 2, so this adds bit value 4; the OR keeps the base class's own bits, which
// would otherwise be lost.
unsigned Button::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | PointerBit(PointerEventKind::Click);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    TryClick();
}

VARN_REGISTER(Button, Selectable) {
    type.Event("onClick", &Button::OnClick);
    type.Operation("Click", &Button::Click);
    type.Operation("InvokeClick", &Button::InvokeClick);
}

}  // namespace varn
