#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varn {

// A push button. A click calls its bindings (named operations of components, each with
// an optional fixed argument, checked when bound: see BindingList) and then its
// listeners. A player's click (TryClick, a pointer click through UiService, the "Click"
// operation) only happens while the button is usable; InvokeClick calls everything
// regardless, as code may.
class Button : public Selectable {
    VARN_COMPONENT(Button)

    bool AddClickBinding(const ComponentRef& target, std::string_view operation, Value argument = {});
    bool AddClickBinding(SceneObject& object, std::string_view typeName, std::string_view operation,
                         Value argument = {});
    void AddClickListener(std::function<void()> listener);
    UiEvent<>& OnClick() { return onClick_; }
    const BindingList& ClickBindings() const { return onClick_.Bindings(); }

    // Whether a player could click it now: active in the hierarchy, enabled, interactable.
    bool IsClickable() const { return IsUsable(); }
    // A player's click: runs the bindings and listeners when clickable; returns whether it did.
    bool TryClick();
    // TryClick for callers without use for the answer (the reflected operation "Click").
    void Click() { TryClick(); }
    void InvokeClick();

    unsigned HandledPointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace varn
