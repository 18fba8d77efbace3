#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/PointerHandler.h"

namespace varn {

// An on-screen stick: a finger pressed on it and dragged feeds the input's touch values of
// `horizontalAxis` and `verticalAxis` by the drag's direction and length, a drag as long as
// half the control's smaller side (or `radius` pixels, when set) reading as full tilt;
// letting go, disabling the component or hiding its object returns both to 0. The game
// reads the axes through Input as it reads the keys, so it never learns a finger moved it.
// Its object needs a graphic that catches the pointer; a Button beside it still gets its
// click when the press is let go without a drag.
class TouchStick : public Component, public PointerHandler {
    VARN_COMPONENT(TouchStick)

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // In screen pixels; 0 takes it from the control's own rectangle.
    float radius = 0.0f;

    // The axes for a finger `offset` pixels from where it pressed: offset / radius, cut to
    // unit length in any direction; 0 for a radius that is not positive.
    static Vec2 StickValue(Vec2 offset, float radius);

    Vec2 Value() const { return value_; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDisable() override;

private:
    float ScreenRadius() const;
    void Follow(const PointerEvent& event);
    void Release();
    void Feed(Vec2 value);

    // The finger that steers it; a second finger on the pad is ignored.
    int pointerId_ = -1;
    Vec2 value_{};
};

}  // namespace varn
