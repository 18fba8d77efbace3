/*
 * Moves a content rectangle with the pointer and pushes it back when clamping is on. OnBeginDrag
 * records the press point and the content's anchored position; each OnDrag places the content from
 * those two starting values, then measures it against the viewport and corrects it. The dragging_
 * flag links the steps: without a begun drag OnDrag does nothing, and ending the drag or disabling
 * the component clears it. Pointer positions are in screen pixels, rectangles in canvas units and
 * anchored positions in the parent's units, so OnDrag converts twice.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"

namespace varn {
namespace {

// How far a rectangle must move along one axis to obey the clamping rule.
float AxisCorrection(float contentMin, float contentSize, float viewMin, float viewSize) {
    const float contentMax = contentMin + contentSize;
    const float viewMax = viewMin + viewSize;
    // Content at least as large as the view must leave no gap: a view of 0..100 with content at
    // 20..320 gives -20. Smaller content must not stick out: at 80..120 it also gives -20. With
    // equal sizes, either test brings the two edges together.
    if (contentSize >= viewSize) {
        if (contentMin > viewMin) return viewMin - contentMin;
        if (contentMax < viewMax) return viewMax - contentMax;
        return 0.0f;
    }
    if (contentMin < viewMin) return viewMin - contentMin;
    if (contentMax > viewMax) return viewMax - contentMax;
    return 0.0f;
}

}  // namespace

bool ScrollRect::AddBeginDragBinding(const ComponentRef& target, std::string_view operation, Value argument) {
    return onBeginDrag_.AddBinding(*this, target, operation, std::move(argument));
}

void ScrollRect::AddBeginDragListener(std::function<void()> listener) {
    onBeginDrag_.AddListener(std::move(listener));
}

unsigned ScrollRect::HandledPointerEvents() const {
    return PointerBit(PointerEventKind::BeginDrag) | PointerBit(PointerEventKind::Drag) |
           PointerBit(PointerEventKind::EndDrag);
}

const RectTransform* ScrollRect::ViewportRect() const {
    if (const RectTransform* view = viewport.Get()) return view;
    return Object().GetComponent<RectTransform>();
}

float ScrollRect::CanvasScale() const {
    const RectTransform* target = content.Get();
    const Canvas* canvas = target != nullptr ? target->RootCanvas() : nullptr;
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* target = content.Get();
    if (target == nullptr || !IsActiveAndEnabled()) return;
    dragging_ = true;
    // From where the finger went down, so that the content stays under it rather than
    // lagging by the drag threshold.
    pointerStart_ = event.pressPosition;
    contentStart_ = target->AnchoredPosition();
    // Runs after the drag state is set, so a listener sees IsDragging as true. If a listener moves
    // the content, the next OnDrag still works from the position recorded above.
    onBeginDrag_.Invoke(*this);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* target = content.Get();
    if (!dragging_ || target == nullptr) return;
    const float scale = CanvasScale();
    // Pixels become canvas units: 30 pixels at a canvas scale of 2 move the content by 15. A scale
    // of zero or less is replaced by 1 to keep the division valid.
    Vec2 moved = (event.position - pointerStart_) / (scale > 0.0f ? scale : 1.0f);
    if (!horizontal) moved.x = 0.0f;
    if (!vertical) moved.y = 0.0f;
    // Uses the total movement since the press, not event.delta, so clamping doesn't build up an
    // error. A pointer dragged past the limit has to come back by the overshoot before the content
    // moves again.
    target->SetAnchoredPosition(contentStart_ + moved);
    const RectTransform* view = ViewportRect();
    if (movementType != ScrollMovement::Clamped || view == nullptr) return;
    // The rectangles are measured after the unclamped position is written, because WorldRect reads
    // the layout as it now stands.
    const Vec2 correction = ClampOffset(target->WorldRect(), view->WorldRect());
    if (correction == Vec2::Zero()) return;
    // The correction is in canvas units; the anchored position is in the parent's units.
    const SceneObject* parent = target->Object().Parent();
    const Vec2 parentScale =
        parent != nullptr ? RectTransform::FrameOf(*parent, RectTransform::CanvasSizeOf(*parent)).scale : Vec2::One();
    // A correction of 10 under a parent scaled by 2 becomes 5. On an axis scaled to zero no
    // movement could change the canvas position, so the correction is dropped there.
    const Vec2 local{parentScale.x != 0.0f ? correction.x / parentScale.x : 0.0f,
                     parentScale.y != 0.0f ? correction.y / parentScale.y : 0.0f};
    target->SetAnchoredPosition(target->AnchoredPosition() + local);
}

Vec2 ScrollRect::ClampOffset(const Rect& contentRect, const Rect& viewRect) const {
    Vec2 correction;
    if (horizontal) correction.x = AxisCorrection(contentRect.x, contentRect.width, viewRect.x, viewRect.width);
    if (vertical) correction.y = AxisCorrection(contentRect.y, contentRect.height, viewRect.y, viewRect.height);
    return correction;
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling doesn't resume when the component is enabled again; it needs a
    // new OnBeginDrag.
    dragging_ = false;
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    PointerEvent event;
    event.position = screenPoint;
    // Equal press and current positions mean the drag starts with no movement behind it.
    event.pressPosition = screenPoint;
    OnBeginDrag(event);
}

void ScrollRect::SimulateDrag(Vec2 from, Vec2 to) {
    BeginDrag(from);
    PointerEvent event;
    event.pressPosition = from;
    event.delta = to - from;
    event.position = to;
    // If OnBeginDrag didn't start a drag, for example because there is no content, dragging_ stays
    // false and this call leaves the content where it was.
    OnDrag(event);
    event.delta = Vec2::Zero();
    OnEndDrag(event);
}

VARN_REGISTER(ScrollRect, Component) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Event("onBeginDrag", &ScrollRect::OnBeginDragEvent);
}

}  // namespace varn
