/*
 * Tests how a slider keeps its value inside its range and tells others when it changes. Values
 * arrive from code, from reflected fields and from pointer presses along the bar, and the same
 * limits hold for them. A change of the stored value runs bindings and listeners with the clamped
 * result. The fixture gives a bar 200 wide whose range starts as 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace varn::test {
namespace {

class SliderTest : public UiTest {
protected:
    SliderTest() : throttle(Box("Throttle", {0, 0}, {200, 20})), slider(throttle.AddComponent<Slider>()) {}

    SceneObject& throttle;
    Slider& slider;
};

TEST_F(SliderTest, TheValueStaysInsideTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    // A minimum above the maximum is allowed and clamps between the two ends: with 10 and 0,
    // setting 12 gives 10. Whole numbers round halves to the even neighbour, so 2.5 becomes 2 and
    // 3.5 becomes 4.
    const Case cases[] = {
        {0, 1, false, 0.5f, 0.5f},    {0, 1, false, 2.0f, 1.0f},    {0, 1, false, -3.0f, 0.0f},
        {0, 20, false, 12.5f, 12.5f}, {10, 0, false, 12.0f, 10.0f}, {10, 0, false, -1.0f, 0.0f},
        {0, 10, true, 3.6f, 4.0f},    {0, 10, true, 2.5f, 2.0f},    {0, 10, true, 3.5f, 4.0f},
        {0, 10, true, 11.2f, 10.0f},
    };
    for (const Case& c : cases) {
        // Rounding is switched off and the range opened wide first, so the limits of the previous
        // case do not affect this one.
        slider.SetWholeNumbers(false);
        slider.SetMinValue(-1000);
        slider.SetMaxValue(1000);
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected)
            << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
    }
}

TEST_F(SliderTest, ChangesRunBindingsWithTheNewValue) {
    Recorder& manager = MakeRecorder();
    std::vector<float> heard;
    slider.SetMaxValue(20.0f);
    // With no argument given, the operation receives the slider's new value. The fixed argument 7
    // below is passed instead of the value, and Hit takes nothing.
    ASSERT_TRUE(slider.AddValueChangedBinding(manager, "SetLevel"));
    ASSERT_TRUE(slider.AddValueChangedBinding(manager, "Hit"));
    ASSERT_TRUE(slider.AddValueChangedBinding(manager, "SelectCar", Value(7)));
    slider.AddValueChangedListener([&](float v) { heard.push_back(v); });

    slider.SetValue(5.0f);
    slider.SetValue(5.0f);   // unchanged: nothing runs
    slider.SetValue(40.0f);  // clamped to 20
    slider.SetValueWithoutNotify(3.0f);
    EXPECT_EQ(manager.levels, (std::vector<float>{5.0f, 20.0f}));
    EXPECT_EQ(heard, (std::vector<float>{5.0f, 20.0f}));
    // Two real changes times three bindings. The repeated 5 and the silent set to 3 add none.
    EXPECT_EQ(manager.calls.size(), 6u);
    EXPECT_EQ(manager.car, 7);
    EXPECT_EQ(slider.Value(), 3.0f);
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
    std::vector<float> heard;
    slider.SetValue(0.8f);
    // Added after the value was set to 0.8, so the first change it hears is the clamp to 0.5.
    slider.AddValueChangedListener([&](float v) { heard.push_back(v); });
    slider.SetMaxValue(0.5f);
    slider.SetMinValue(0.2f);  // 0.5 is still inside
    slider.SetMinValue(0.7f);  // and inside the inverted range 0.7..0.5, at its far end
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
    // The range now runs from 0.7 down to 0.6, which leaves 0.5 outside; the value moves to the
    // nearer end, 0.6, and listeners hear it.
    slider.SetMaxValue(0.6f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.6f}));
}

TEST_F(SliderTest, NotANumberIsIgnored) {
    slider.SetValue(0.4f);
    // The old value survives, so a bad calculation does not move the slider.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    EXPECT_TRUE(Log::Contains("Slider on 'Throttle': value is not a number"));
}

TEST_F(SliderTest, ReflectedFieldsGoThroughTheRules) {
    std::vector<float> heard;
    slider.AddValueChangedListener([&](float v) { heard.push_back(v); });
    const TypeInfo& type = Slider::StaticType();
    const FieldInfo* value = type.FindField("value");
    const FieldInfo* max = type.FindField("maxValue");
    ASSERT_NE(value, nullptr);
    ASSERT_NE(max, nullptr);
    // The integer is accepted for a float field and then clamped to the maximum of 1, which is
    // also what the listener hears.
    EXPECT_TRUE(value->set(slider, Value(5)));
    EXPECT_EQ(std::get<float>(value->get(slider)), 1.0f);
    EXPECT_TRUE(max->set(slider, Value(0.5f)));
    EXPECT_EQ(slider.Value(), 0.5f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.5f}));
    // A value of the wrong kind is refused by the return value.
    EXPECT_FALSE(value->set(slider, Value(std::string("high"))));
    ASSERT_NE(type.FindField("interactable"), nullptr) << "inherited from Selectable";
}

TEST_F(SliderTest, PressingAndDraggingAlongTheSliderSetsTheValue) {
    slider.SetMaxValue(10.0f);
    const Rect r = throttle.GetComponent<RectTransform>()->ScreenRect();
    Ui().PointerDown(0, {r.x + r.width * 0.25f, r.y + 5});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    Ui().PointerMove(0, {r.x + r.width * 0.9f, r.y + 5});
    EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
    // The finger is past the end of the bar, but the slider still follows the drag and clamps to
    // its maximum.
    Ui().PointerMove(0, {r.x + r.width + 100, r.y + 5});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    Ui().PointerUp(0, {r.x, r.y});

    // Reversed, a point a quarter of the way from the left is three quarters along: 0.75 x 10 =
    // 7.5.
    slider.direction = SliderDirection::RightToLeft;
    Ui().Click({r.x + r.width * 0.25f, r.y + 5});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);

    slider.interactable = false;
    // The middle of the bar would give 5, so staying at 7.5 shows that the press was ignored.
    Ui().Click({r.x + r.width * 0.5f, r.y + 5});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
}

}  // namespace
}  // namespace varn::test
