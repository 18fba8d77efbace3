#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace varn {

// Binds pointer events of an interface object to named operations (and listeners), for
// objects that are not buttons: a hold-to-act control bound to pointer down and up, a
// panel that closes when clicked. It takes only the events that have something bound,
// so the others still reach the objects behind it.
class PointerEventTrigger : public Component, public PointerHandler {
    VARN_COMPONENT(PointerEventTrigger)

    bool AddBinding(PointerEventKind kind, const ComponentRef& target, std::string_view operation, Value argument = {});
    bool AddBinding(PointerEventKind kind, SceneObject& object, std::string_view typeName, std::string_view operation,
                    Value argument = {});
    void AddListener(PointerEventKind kind, std::function<void()> listener);
    UiEvent<>& Event(PointerEventKind kind) { return events_[static_cast<std::size_t>(kind)]; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void Fire(PointerEventKind kind) { Event(kind).Invoke(*this); }

    std::array<UiEvent<>, 6> events_;
};

}  // namespace varn
