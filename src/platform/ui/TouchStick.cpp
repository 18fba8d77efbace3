/*
 * Turns one finger's drag into values for two named touch axes. A press stores its pointer id,
 * drags carrying that id are scaled by the stick's radius, and a release or drag end clears the id
 * and writes zero. Each change goes through Feed, so value_ and the input's axes move together.
 */
#include "platform/ui/TouchStick.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"

namespace varn {

Vec2 TouchStick::StickValue(Vec2 offset, float radius) {
    // Written as a negated test so that a NaN radius also gives zero.
    if (!(radius > 0.0f)) return {};
    const Vec2 value = offset / radius;
    // With radius 50, an offset of (15, 20) gives (0.3, 0.4) and is kept, while (60, 80) gives
    // (1.2, 1.6), length 2, and is cut to (0.6, 0.8).
    const float length = value.Length();
    return length > 1.0f ? value / length : value;
}

unsigned TouchStick::HandledPointerEvents() const {
    return PointerBit(PointerEventKind::Down) | PointerBit(PointerEventKind::Up) |
           PointerBit(PointerEventKind::BeginDrag) | PointerBit(PointerEventKind::Drag) |
           PointerBit(PointerEventKind::EndDrag);
}

float TouchStick::ScreenRadius() const {
    if (radius > 0.0f) return radius;
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) return 0.0f;
    const Vec2 size = rect->ScreenRect().Size();
    return 0.5f * std::min(size.x, size.y);
}

void TouchStick::OnPointerDown(const PointerEvent& event) {
    if (pointerId_ >= 0) return;
    pointerId_ = event.pointerId;
    Feed({});
}

void TouchStick::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId == pointerId_) Release();
}

void TouchStick::OnBeginDrag(const PointerEvent& event) {
    Follow(event);
}

void TouchStick::OnDrag(const PointerEvent& event) {
    Follow(event);
}

void TouchStick::OnEndDrag(const PointerEvent& event) {
    // A finger's release may already have cleared the id, and then this end no longer matches.
    if (event.pointerId == pointerId_) Release();
}

void TouchStick::OnDisable() {
    if (pointerId_ >= 0) Release();
}

void TouchStick::Follow(const PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    Feed(StickValue(event.position - event.pressPosition, ScreenRadius()));
}

void TouchStick::Release() {
    pointerId_ = -1;
    Feed({});
}

void TouchStick::Feed(Vec2 value) {
    value_ = value;
    InputState& input = Object().OwnerEngine().Service<InputState>();
    input.SetTouchAxis(horizontalAxis, value.x);
    input.SetTouchAxis(verticalAxis, value.y);
}

VARN_REGISTER(TouchStick, Component) {
    type.Field("horizontalAxis", &TouchStick::horizontalAxis);
    type.Field("verticalAxis", &TouchStick::verticalAxis);
    type.Field("radius", &TouchStick::radius);
}

}  // namespace varn
