/*
 * Tests how an image limits its fill amount and turns it into a visible rectangle, and that text
 * is stored untouched. The fill is set both directly and through the reflected field, and both
 * paths must apply the same limits. The fixture supplies one image named as a loading bar.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varn::test {
namespace {

class ImageTest : public UiTest {
protected:
    ImageTest() : bar(*Box("LoadingBar", {0, 0}, {200, 20}).GetComponent<Image>()) {}

    Image& bar;
};

TEST_F(ImageTest, TheFillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.3f, 1.0f}, {-0.2f, 0.0f}, {INFINITY, 1.0f}};
    for (const Case& c : cases) {
        bar.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar.FillAmount(), c.expected) << c.set;
    }
    // The last case left the fill at 1, so reading 0 shows that a value that is not a number
    // empties the bar instead of keeping the old fill.
    bar.SetFillAmount(std::nanf(""));
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_TRUE(Log::Contains("Image on 'LoadingBar': fill amount is not a number"));
}

TEST_F(ImageTest, RepeatedStepsReachExactlyFull) {
    // A loading bar adds a step every frame and waits for the fill to equal 1.
    bar.SetFillAmount(0.0f);
    int frames = 0;
    // After 166 steps the fill is about 0.996; step 167 would give 1.002 and is clamped to exactly
    // 1, which makes the equality test work. The frame limit ends the loop if that ever stops
    // being true.
    while (bar.FillAmount() != 1.0f && frames < 1000) {
        bar.SetFillAmount(bar.FillAmount() + 0.006f);
        ++frames;
    }
    EXPECT_EQ(frames, 167);
}

TEST_F(ImageTest, TheReflectedFillAmountIsClampedToo) {
    const FieldInfo* fill = Image::StaticType().FindField("fillAmount");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->set(bar, Value(1.5f)));
    EXPECT_EQ(std::get<float>(fill->get(bar)), 1.0f);
    EXPECT_NE(Image::StaticType().FindField("raycastTarget"), nullptr) << "inherited from Graphic";
}

TEST_F(ImageTest, FilledRectanglesGrowFromTheirOrigin) {
    const Rect full{100, 50, 200, 20};
    bar.SetFillAmount(0.25f);
    // The fill is already 0.25 here but has no effect until the type is Filled.
    EXPECT_EQ(bar.FilledRect(full), full) << "a simple image shows all of itself";
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    EXPECT_EQ(bar.FilledRect(full), Rect(100, 50, 50, 20));
    // Origin 1 fills from the right: a quarter of 200 is 50, so the left edge moves to 300 - 50 =
    // 250. Vertical with origin 0 keeps the bottom edge and a height of 5.
    bar.fillOrigin = 1;
    EXPECT_EQ(bar.FilledRect(full), Rect(250, 50, 50, 20));
    bar.fillMethod = FillMethod::Vertical;
    bar.fillOrigin = 0;
    EXPECT_EQ(bar.FilledRect(full), Rect(100, 50, 200, 5));
}

TEST_F(ImageTest, TextKeepsRichTextTagsAsGiven) {
    Text& label = Box("Percent", {0, 0}, {100, 30}, nullptr, false).AddComponent<Text>();
    label.text = "<size=35>50%</size>";
    const FieldInfo* text = Text::StaticType().FindField("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::get<std::string>(text->get(label)), "<size=35>50%</size>");
    EXPECT_TRUE(text->set(label, Value(std::string("100 %"))));
    EXPECT_EQ(label.text, "100 %");
}

}  // namespace
}  // namespace varn::test
