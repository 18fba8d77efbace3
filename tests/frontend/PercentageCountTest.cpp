#include "frontend/PercentageCount.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

TEST(PercentageCountTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float elapsed;
        float duration;
        int percent;
    };
    // 0.5 %, 1.5 %, 2.5 % and 50.5 % of the way, then the ends and a time past the duration.
    const Case cases[] = {{1.0f, 200.0f, 0}, {3.0f, 200.0f, 2}, {5.0f, 200.0f, 2}, {101.0f, 200.0f, 50},
                          {0.0f, 4.0f, 0},   {4.0f, 4.0f, 100}, {9.0f, 4.0f, 100}, {1.0f, 4.0f, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.duration);
        EXPECT_EQ(PercentageCount::PercentAt(c.elapsed, c.duration), c.percent);
    }
}

TEST(PercentageCountTest, RunningValuesHaveNoSpaceAndTheEndHasOne) {
    Engine engine;
    Text& label = engine.CreateObject("Label").AddComponent<Text>();
    const Ref<Text> ref(label);
    PercentageCount count;
    count.Start(1.0f);
    count.Step(0.25f, ref);
    EXPECT_EQ(label.text, "25%");
    count.Step(0.5f, ref);
    EXPECT_EQ(label.text, "75%");
    count.Step(0.25f, ref);
    EXPECT_EQ(label.text, "100%");
    EXPECT_TRUE(count.Running());
    // The frame after the duration has passed writes the closing text and ends the count.
    count.Step(0.25f, ref);
    EXPECT_EQ(label.text, "100 %");
    EXPECT_FALSE(count.Running());
    label.text = "kept";
    count.Step(0.25f, ref);
    EXPECT_EQ(label.text, "kept");
}

}  // namespace
}  // namespace varn
