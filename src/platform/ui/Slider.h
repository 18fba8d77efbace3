#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varn {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by code or by dragging along the slider's
// rectangle. The value is always clamped to the range (either bound may be the larger;
// with wholeNumbers it is also rounded, halves to even). Whenever the value changes its
// value-changed bindings and listeners run with the new value: a binding without an
// argument of its own passes the value to an operation taking a float, or calls an
// operation taking nothing; setting the value it already has runs nothing. Changing a
// bound re-clamps the value (and notifies when that changes it).
class Slider : public Selectable {
    VARN_COMPONENT(Slider)

    SliderDirection direction = SliderDirection::LeftToRight;

    float Value() const { return value_; }
    // A non-number is reported and ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value's place in the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool AddValueChangedBinding(const ComponentRef& target, std::string_view operation, varn::Value argument = {});
    bool AddValueChangedBinding(SceneObject& object, std::string_view typeName, std::string_view operation,
                                varn::Value argument = {});
    void AddValueChangedListener(std::function<void(float)> listener);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEvent& event);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    UiEvent<float> onValueChanged_;
};

}  // namespace varn
