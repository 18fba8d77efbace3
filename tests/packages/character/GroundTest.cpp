/*
 * Checks how the controller measures the ground beneath it and what it concludes from that:
 * grounded or not, sliding, allowed to jump, hurt by a fall. Some tests switch gravity off to hold
 * the hero at an exact height, while others let it drop, walk or jump and look at the state after
 * it has settled. The floor's top is at y = 0 and the hero's position is at its feet, so its y
 * reads directly as height above the floor.
 */
#include "CharacterFixture.h"
#include "platform/engine/MathUtil.h"

namespace varn::test {
namespace {

// The starting state matters between the two thresholds: at 0.4 a grounded hero stays grounded and
// an airborne one stays airborne, while at 0.2 or 3 the height alone decides.
struct HeightCase {
    const char* name;
    float height;
    bool startGrounded;
    float expectedDistance;
    bool expectedGrounded;
};

class GroundDistanceTest : public CharacterTest, public ::testing::WithParamInterface<HeightCase> {};

// The body hangs still (no gravity) so that one ground check sees exactly this height.
TEST_P(GroundDistanceTest, DistanceBelowTheFeetDecidesGrounded) {
    const HeightCase& c = GetParam();
    Floor();
    BuildBareHero({0, c.height, 0});
    controller->body->useGravity = false;
    Run(1);
    // Set after the first step because that step's own ground check could overwrite it. The second
    // step then starts from the state the case asks for.
    controller->isGrounded = c.startGrounded;
    Run(1);
    EXPECT_NEAR(controller->GroundDistance(), c.expectedDistance, 0.02f);
    EXPECT_EQ(controller->IsGrounded(), c.expectedGrounded);
}

INSTANTIATE_TEST_SUITE_P(Heights, GroundDistanceTest,
                         ::testing::Values(HeightCase{"onTheFloor", 0.0f, false, 0.0f, true},
                                           HeightCase{"justAbove", 0.2f, false, 0.2f, true},
                                           HeightCase{"betweenKeepsGrounded", 0.4f, true, 0.4f, true},
                                           HeightCase{"betweenKeepsInTheAir", 0.4f, false, 0.4f, false},
                                           HeightCase{"high", 3.0f, true, 3.0f, false},
                                           HeightCase{"veryHigh", 40.0f, true, 40.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene has no floor at all, so the distance reads as the full check range instead of zero or
// a stale value.
TEST_F(GroundDistanceTest, NoGroundReadsAsTheCheckRange) {
    BuildBareHero({0, 10, 0});
    controller->body->useGravity = false;
    Run(2);
    EXPECT_FLOAT_EQ(controller->GroundDistance(), controller->groundCheckRange);
    EXPECT_FALSE(controller->IsGrounded());
}

struct LedgeCase {
    const char* name;
    float pastTheEdge;
    float expectedDistance;
    bool expectedGrounded;
};

class LedgeTest : public CharacterTest, public ::testing::WithParamInterface<LedgeCase> {};

// A ledge 3 high whose edge is at x = 0; the hero hangs still at its top height with its
// centre some way past the edge, where a ray from the centre alone would see the floor
// (the rounded bottom meets the edge a little above the feet).
TEST_P(LedgeTest, TheEdgeUnderTheCapsuleCountsAsGround) {
    const LedgeCase& c = GetParam();
    Floor();
    // The box spans x from -10 to 0 and its top is at y = 3, level with the hero's feet.
    StaticBox("ledge", {-5, 1.5f, 0}, {10, 3, 10});
    BuildBareHero({c.pastTheEdge, 3.0f, 0});
    controller->body->useGravity = false;
    Run(2);
    EXPECT_NEAR(controller->GroundDistance(), c.expectedDistance, 0.05f);
    EXPECT_EQ(controller->IsGrounded(), c.expectedGrounded);
}

// At 0.3 past the edge the capsule still overlaps it and reads 0.12; at 0.8 it misses the ledge
// and reads the whole drop of 3.
INSTANTIATE_TEST_SUITE_P(Offsets, LedgeTest,
                         ::testing::Values(LedgeCase{"onTop", -0.6f, 0.0f, true},
                                           LedgeCase{"centreOverTheDrop", 0.3f, 0.12f, true},
                                           LedgeCase{"clearOfTheEdge", 0.8f, 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundDistanceTest, WalkingOffALedgeLeavesTheGround) {
    Floor();
    StaticBox("ledge", {-5, 1.5f, 0}, {10, 3, 10});
    BuildHero({-1.0f, 3.0f, 0});
    Run(5);
    ASSERT_TRUE(controller->IsGrounded());
    // Turns forward to +x, towards the edge one unit away.
    tpCamera->mouseX = 90.0f;
    SetAxes(0, 1);
    RunSeconds(0.6f);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_GT(controller->GroundDistance(), 0.5f);
    // Long enough for the hero to drop the 3 units and settle on the floor.
    RunSeconds(2.0f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f);
}

struct SlopeCase {
    const char* name;
    float angle;
    bool sliding;
};

class SlopeTest : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, GroundSteeperThanTheLimitSlidesAndRefusesJumps) {
    const SlopeCase& c = GetParam();
    // A ramp tilted about x; the hero stands on its middle.
    StaticBox("ramp", {0, 0, 0}, {10, 1, 30}, {-c.angle, 0, 0});
    // The ramp surface under the centre is at 0.5 / cos(angle), which is 0.5 when flat and 1 at 60
    // degrees, so a start at 2 is above it in each case and the hero drops on.
    BuildBareHero({0, 2.0f, 0});
    controller->slopeLimit = 45.0f;
    RunSeconds(0.6f);
    EXPECT_NEAR(controller->GroundAngle(), c.angle, 1.0f);
    EXPECT_EQ(controller->isSliding, c.sliding);
    // Jumping is refused exactly where the hero slides: 20 degrees is under the limit of 45, 60 is
    // over it.
    EXPECT_EQ(controller->JumpConditions(), !c.sliding);
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"flat", 0.0f, false}, SlopeCase{"gentle", 20.0f, false},
                                           SlopeCase{"steep", 60.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlopeTest, WalkingUpAGentleRampKeepsTheFeetOnIt) {
    StaticBox("ramp", {0, 0, 0}, {10, 1, 40}, {-20, 0, 0});
    BuildHero({0, 0.6f, 0});
    RunSeconds(0.5f);
    ASSERT_TRUE(controller->IsGrounded());
    SetAxes(0, 1);
    const float startHeight = HeroPosition().y;
    RunSeconds(2.0f);
    EXPECT_TRUE(controller->IsGrounded());
    // Two seconds at the run speed of 4 up a 20 degree slope gain at most about 2.9, so 1.5 leaves
    // room for the start-up.
    EXPECT_GT(HeroPosition().y, startHeight + 1.5f);
}

// Damage is the height beyond the minimum times fallDamage. The rows imply a minimum of 6: a fall
// of 7 costs (7 - 6) * 10 = 10 and one of 12 costs 60.
struct FallCase {
    const char* name;
    float height;
    float fallDamage;
    int expectedDamage;
};

class FallDamageTest : public CharacterTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamageTest, DamageGrowsWithTheFallBeyondTheMinimumHeight) {
    const FallCase& c = GetParam();
    Floor();
    BuildBareHero({0, c.height, 0});
    controller->fallDamage = c.fallDamage;
    int ragdolls = 0;
    controller->onActiveRagdoll.AddListener(
        [&ragdolls](const DamageRecord& d) { ragdolls += d.activeRagdoll ? 1 : 0; });
    RunSeconds(3.0f);
    ASSERT_TRUE(controller->IsGrounded());
    const int taken = 100 - static_cast<int>(controller->currentHealth);
    // The highest point is the start (the fall starts at rest); landing within a step of 0.
    EXPECT_NEAR(taken, c.expectedDamage, c.fallDamage * 0.05f + 0.5f);
    // A harmful fall asks for a ragdoll once; a fall that costs nothing does not.
    EXPECT_EQ(ragdolls, c.expectedDamage > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallDamageTest,
                         ::testing::Values(FallCase{"belowMinimum", 4.0f, 10.0f, 0},
                                           FallCase{"justAbove", 7.0f, 10.0f, 10}, FallCase{"high", 12.0f, 10.0f, 60},
                                           FallCase{"turnedOff", 12.0f, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallDamageTest, TheFallIsMeasuredFromTheHighestPointOfAJump) {
    Floor();
    BuildBareHero();
    // Both thresholds are lowered so that the drop from an ordinary jump counts as a fall.
    controller->fallMinHeight = 0.5f;
    controller->fallMinVerticalVelocity = -5.0f;
    Run(10);
    ASSERT_TRUE(controller->IsGrounded());
    controller->jumpStandingDelay = 0.0f;
    controller->Jump(false);
    float peak = 0.0f;
    // Stepping singly samples the height after every step; 100 steps are 2 s, enough to land
    // again.
    for (int i = 0; i < 100; ++i) {
        Run(1);
        peak = MathUtil::Max(peak, HeroPosition().y);
    }
    ASSERT_TRUE(controller->IsGrounded());
    // Started and landed at 0: only the peak makes the fall exceed the minimum.
    ASSERT_GT(peak, 1.0f);
    // A peak of 1.5, for example, would cost (1.5 - 0.5) * 10 = 10 health.
    EXPECT_NEAR(100.0f - controller->currentHealth, (peak - 0.5f) * 10.0f, 1.0f);
}

}  // namespace
}  // namespace varn::test
