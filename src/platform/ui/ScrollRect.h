#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace varn {

enum class ScrollMovement { Unrestricted, Clamped };

// A scroll view: dragging moves `content` inside `viewport` (the object's own rectangle
// when no viewport is set) along the enabled axes. With Clamped movement a content larger
// than the viewport always covers it, and a smaller one stays inside it.
//
// The drag hooks are virtual so that a derived view can filter them: OnBeginDrag starts
// the drag and runs the begin-drag bindings and listeners; OnDrag moves the content only
// while a drag that OnBeginDrag started is on; OnEndDrag ends it.
class ScrollRect : public Component, public PointerHandler {
    VARN_COMPONENT(ScrollRect)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;

    bool IsDragging() const { return dragging_; }

    bool AddBeginDragBinding(const ComponentRef& target, std::string_view operation, Value argument = {});
    void AddBeginDragListener(std::function<void()> listener);
    UiEvent<>& OnBeginDragEvent() { return onBeginDrag_; }

    // The start of a drag at a screen point, as the pointer would begin it: goes through
    // OnBeginDrag, so a derived view's filter applies.
    void BeginDrag(Vec2 screenPoint);
    // A whole drag as the pointer would make it, for code and scenarios: begin at `from`,
    // move to `to`, end there (screen pixels).
    void SimulateDrag(Vec2 from, Vec2 to);

    unsigned HandledPointerEvents() const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDisable() override;

private:
    const RectTransform* ViewportRect() const;
    Vec2 ClampOffset(const Rect& contentRect, const Rect& viewRect) const;
    float CanvasScale() const;

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    UiEvent<> onBeginDrag_;
};

}  // namespace varn
