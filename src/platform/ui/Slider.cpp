/*
 * Keeps a number within a range and lets the pointer set it. Every change of value goes through
 * Set, which clamps, skips values that make no difference, stores the result and then notifies
 * unless asked not to. Pointer down, drag start and drag all go through SetFromPointer, which
 * turns the position along the slider's screen rectangle into a 0..1 fraction and then into a
 * value. Changing a bound or the rounding mode sends the current value through Set again.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace varn {

float Slider::Clamped(float value) const {
    // The bounds are sorted here only; the stored ones keep their order, which gives the slider
    // its sense. With minimum 10 and maximum 0, a value of 12 becomes 10.
    const float low = MathUtil::Min(minValue_, maxValue_);
    const float high = MathUtil::Max(minValue_, maxValue_);
    value = MathUtil::Clamp(value, low, high);
    return wholeNumbers_ ? MathUtil::Round(value) : value;
}

void Slider::Set(float value, bool notify) {
    // Filtered out first because NaN is unequal even to itself, so the no-change test below can't
    // be relied on to stop it.
    if (std::isnan(value)) {
        Log::Warning("Slider on '" + Object().Name() + "': value is not a number; ignored");
        return;
    }
    const float clamped = Clamped(value);
    // Compares the clamped value, not the requested one: asking for 5 when the value already sits
    // at a maximum of 1 notifies nobody.
    if (clamped == value_) return;
    // Stored before the event runs, so a listener that reads Value gets the new number, and one
    // that sets the same value again stops at the test above instead of recursing.
    value_ = clamped;
    if (notify) onValueChanged_.Invoke(*this, value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    // Lowering the maximum to 0.5 while the value is 0.8 moves the value to 0.5 and notifies; a
    // value still in range stays as it is, silently.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range has no width to divide by, so it reports 0.
    if (minValue_ == maxValue_) return 0.0f;
    return MathUtil::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    // Interpolates between the bounds as stored, so a reversed range runs downwards: from 10 to 0,
    // a fraction of 0.25 gives 7.5.
    SetValue(MathUtil::Lerp(minValue_, maxValue_, normalized));
}

bool Slider::AddValueChangedBinding(const ComponentRef& target, std::string_view operation, varn::Value argument) {
    return onValueChanged_.AddBinding(*this, target, operation, std::move(argument));
}

bool Slider::AddValueChangedBinding(SceneObject& object, std::string_view typeName, std::string_view operation,
                                    varn::Value argument) {
    return onValueChanged_.AddBinding(*this, object, typeName, operation, std::move(argument));
}

void Slider::AddValueChangedListener(std::function<void(float)> listener) {
    onValueChanged_.AddListener(std::move(listener));
}

unsigned Slider::HandledPointerEvents() const {
    // Taking the drag keeps a slider inside a scroll view from scrolling the view.
    return Selectable::HandledPointerEvents() | PointerBit(PointerEventKind::BeginDrag) |
           PointerBit(PointerEventKind::Drag) | PointerBit(PointerEventKind::EndDrag);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // A press alone moves the value to the pressed point; no drag is needed.
    SetFromPointer(event);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    SetFromPointer(event);
}
void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    // An unusable slider has still claimed the event, so it ends here without changing the value.
    if (!IsUsable()) return;
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const Rect screen = rect->ScreenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? screen.width : screen.height;
    // A rectangle with no length along the slider gives no position to measure and would mean
    // dividing by zero.
    if (length <= 0.0f) return;
    float t = horizontal ? (event.position.x - screen.x) / length : (event.position.y - screen.y) / length;
    // On a slider from x 100 to 300, a pointer at 150 gives 0.25, or 0.75 when the direction is
    // RightToLeft.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    // Dragging past either end holds the value at that end's bound.
    SetNormalizedValue(MathUtil::Clamp01(t));
}

VARN_REGISTER(Slider, Selectable) {
    type.Property("value", &Slider::Value, &Slider::SetValue);
    type.Property("minValue", &Slider::MinValue, &Slider::SetMinValue);
    type.Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
    type.Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
    type.Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue);
    type.Field("direction", &Slider::direction);
    type.Event("onValueChanged", &Slider::OnValueChanged);
}

}  // namespace varn
