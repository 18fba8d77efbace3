/*
 * Turns pointer hooks into calls to whatever has been bound or added as a listener, with one event
 * slot per pointer kind. Bindings and listeners go into the slot that Event(kind) picks, and each
 * On... hook ends in Fire, which invokes the same slot and drops the pointer data. The filled
 * slots also decide which events the component claims, so adding the first binding for a kind
 * changes how that kind is dispatched.
 */
#include "platform/ui/PointerEventTrigger.h"

#include "platform/engine/Reflect.h"

namespace varn {

bool PointerEventTrigger::AddBinding(PointerEventKind kind, const ComponentRef& target, std::string_view operation,
                                     Value argument) {
    return Event(kind).AddBinding(*this, target, operation, std::move(argument));
}

bool PointerEventTrigger::AddBinding(PointerEventKind kind, SceneObject& object, std::string_view typeName,
                                     std::string_view operation, Value argument) {
    return Event(kind).AddBinding(*this, object, typeName, operation, std::move(argument));
}

void PointerEventTrigger::AddListener(PointerEventKind kind, std::function<void()> listener) {
    Event(kind).AddListener(std::move(listener));
}

unsigned PointerEventTrigger::HandledPointerEvents() const {
    unsigned mask = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // The array index is the numeric value of the kind, so bit i must match PointerBit for
        // that kind. With only slots 0 and 2 filled the mask is 1 | 4 = 5.
        if (!events_[i].Empty()) mask |= 1u << i;
    }
    return mask;
}

void PointerEventTrigger::OnPointerDown(const PointerEvent&) {
    Fire(PointerEventKind::Down);
}
void PointerEventTrigger::OnPointerUp(const PointerEvent&) {
    Fire(PointerEventKind::Up);
}
void PointerEventTrigger::OnPointerClick(const PointerEvent&) {
    Fire(PointerEventKind::Click);
}
void PointerEventTrigger::OnBeginDrag(const PointerEvent&) {
    Fire(PointerEventKind::BeginDrag);
}
void PointerEventTrigger::OnDrag(const PointerEvent&) {
    Fire(PointerEventKind::Drag);
}
void PointerEventTrigger::OnEndDrag(const PointerEvent&) {
    Fire(PointerEventKind::EndDrag);
}

VARN_REGISTER(PointerEventTrigger, Component) {
    constexpr std::pair<const char*, PointerEventKind> kEvents[] = {
        {"onPointerDown", PointerEventKind::Down},   {"onPointerUp", PointerEventKind::Up},
        {"onPointerClick", PointerEventKind::Click}, {"onBeginDrag", PointerEventKind::BeginDrag},
        {"onDrag", PointerEventKind::Drag},          {"onEndDrag", PointerEventKind::EndDrag},
    };
    for (const auto& [name, kind] : kEvents) {
        // The init-capture copies the kind into the accessor, which therefore doesn't refer to the
        // loop variable. The explicit reference return matters too: without it the lambda would
        // return a copy of the event instead of the trigger's own slot.
        type.EventVia(name, [kind = kind](PointerEventTrigger& trigger) -> UiEvent<>& { return trigger.Event(kind); });
    }
}

}  // namespace varn
