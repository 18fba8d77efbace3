/*
 * Checks gvSpring on its own against steps computed by hand. An Update first changes the velocity
 * by the pull toward the target less the damping, then moves the value by that new velocity, so
 * the order of the two shows in the numbers.
 */
#include <gtest/gtest.h>

#include "traversal/gvSpring.h"

namespace varn {
namespace {

// The rope's own settings: stiffness 100, damping 3, at rest at 0 and kicked with 60.
gvSpring RopeSpring() {
    gvSpring spring;
    spring.SetStrength(100.0f);
    spring.SetDamper(3.0f);
    spring.SetTarget(0.0f);
    spring.SetVelocity(60.0f);
    return spring;
}

TEST(SpringTest, OneStepMovesTheValueByTheNewVelocity) {
    gvSpring spring = RopeSpring();
    spring.Update(0.02f);
    // 60 + (0 - 3 * 60) * 0.02, then the value moves by the new velocity.
    EXPECT_FLOAT_EQ(56.4f, spring.velocity);
    EXPECT_FLOAT_EQ(1.128f, spring.Value());
}

TEST(SpringTest, PullsTowardTheTargetFromEitherSide) {
    // The spring starts at rest, so damping plays no part: from 2 toward 1 the velocity becomes -1
    // and the value 1.99.
    struct Case {
        float value, target, expectedVelocity;
    };
    const Case cases[] = {
        {2.0f, 1.0f, -1.0f},  // 100 * (1 - 2) * 0.01
        {0.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        gvSpring spring;
        spring.SetStrength(100.0f);
        spring.SetValue(c.value);
        spring.SetTarget(c.target);
        spring.Update(0.01f);
        EXPECT_FLOAT_EQ(c.expectedVelocity, spring.velocity) << c.value << " toward " << c.target;
        EXPECT_FLOAT_EQ(c.value + c.expectedVelocity * 0.01f, spring.Value());
    }
}

TEST(SpringTest, TheRopeWobbleDiesOutAndStaysDown) {
    gvSpring spring = RopeSpring();
    float largest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        spring.Update(1.0f / 60.0f);
        // Takes the peak over the fifth second, because a single sample could fall on a zero
        // crossing of a spring that is still swinging.
        if (frame >= 240) largest = std::max(largest, std::abs(spring.Value()));
    }
    EXPECT_LT(largest, 0.01f);
}

TEST(SpringTest, ResetRestsTheSpringButKeepsItsSettings) {
    gvSpring spring = RopeSpring();
    spring.SetTarget(2.0f);
    // Leaves velocity and value both nonzero, so that Reset has something to clear.
    spring.Update(0.02f);
    spring.Reset();
    EXPECT_EQ(0.0f, spring.velocity);
    EXPECT_EQ(0.0f, spring.Value());
    EXPECT_EQ(100.0f, spring.strength);
    EXPECT_EQ(3.0f, spring.damper);
    EXPECT_EQ(2.0f, spring.target);
}

}  // namespace
}  // namespace varn
