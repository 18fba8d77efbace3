/*
 * Throws a rope at fixed points, steps the engine in equal frames and reads the resulting points
 * back from the line renderer. A throw draws at once, moves on by a fixed progress each frame and
 * calls its callback when it lands; a new throw or a removal ends it without that call. The hand
 * stays at the origin in all tests but one, so the rope's length is the target's distance from
 * zero. The fixture runs one frame first, because the rope needs its start-up before it is thrown.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/LineRenderer.h"
#include "traversal/gvRope.h"

namespace varn {
namespace {

// An exact binary frame time, so that the progress (2 per second) climbs by exactly 0.25.
constexpr float kFrame = 0.125f;

class RopeTest : public ::testing::Test {
protected:
    RopeTest() {
        Log::Clear();
        hand = &engine.CreateObject("Hand");
        SceneObject& ropeObject = engine.CreateObject("Rope");
        line = &ropeObject.AddComponent<LineRenderer>();
        rope = &ropeObject.AddComponent<gvRope>();
        rope->SetThrowTransform(&hand->GetTransform());
        Frames(1);  // start-up
    }
    void Frames(int n) { test::AdvanceFrames(engine, n, kFrame); }

    Engine engine;
    SceneObject* hand = nullptr;
    LineRenderer* line = nullptr;
    gvRope* rope = nullptr;
};

// The count is length times points per unit: 8 at Normal, 4 at Low, 12 at High and 16 at Ultra, so
// a length of 10 gives 80, 40, 120 and 160. The wave count is the same at each resolution.
TEST_F(RopeTest, ThePointCountFollowsTheLengthAndTheResolution) {
    struct Case {
        gvRope::RESOLUTION resolution;
        int points;
    };
    const Case cases[] = {
        {gvRope::RESOLUTION::Normal, 80},
        {gvRope::RESOLUTION::Low, 40},
        {gvRope::RESOLUTION::High, 120},
        {gvRope::RESOLUTION::Ultra, 160},
    };
    for (const Case& c : cases) {
        rope->ropeResolution = c.resolution;
        rope->ThrowRope({0, 0, 10});
        EXPECT_EQ(c.points, rope->currentRopeResolution) << static_cast<int>(c.resolution);
        EXPECT_EQ(c.points, line->PositionCount());
        EXPECT_FLOAT_EQ(8.5f, rope->waveCount);
    }
}

TEST_F(RopeTest, AThrowLandsOnceAfterItsProgressPassesOne) {
    int landed = 0;
    rope->ThrowRope({0, 0, 10}, [&] { ++landed; });  // progress 0.25 at once
    // A progress of exactly 1.0 does not land the rope, and 1.25 is noticed only on the following
    // frame, the fifth. Steps that were not exact in binary could shift the landing by a frame.
    Frames(4);                                       // 0.5, 0.75, 1.0, then 1.25
    EXPECT_EQ(0, landed);
    EXPECT_TRUE(rope->IsThrowing());
    Frames(1);  // past 1: the rope lands
    EXPECT_EQ(1, landed);
    EXPECT_FALSE(rope->IsThrowing());
    Frames(10);
    EXPECT_EQ(1, landed);
    // Landed: the line lies straight to the target and stops one segment short of it.
    EXPECT_EQ(80, line->PositionCount());
    EXPECT_TRUE(Vec3::Approximately({0, 0, 10}, rope->currentRopePosition));
    // Point i lies at i/80 of the way, so the last one, 79, is at 9.875 and point 40 is at 5.
    EXPECT_TRUE(Vec3::Approximately({0, 0, 10.0f * 79.0f / 80.0f}, line->GetPosition(79), 1e-4f));
    EXPECT_TRUE(Vec3::Approximately({0, 0, 5}, line->GetPosition(40), 1e-4f));
}

TEST_F(RopeTest, TheRopeWavesWhileItFlies) {
    rope->ThrowRope({0, 0, 10});
    Frames(1);  // progress 0.5: the wobble is at sin(0.5 * 3.5 * pi)
    const Vec3 p = line->GetPosition(24);
    const float t = 24.0f / 80.0f;
    // The throw runs along z, so anything in x or y comes from the wave. The sine of 1.75 pi is
    // about -0.71, well away from zero.
    EXPECT_GT(std::abs(p.x) + std::abs(p.y), 0.01f);
    // Point 24 of 80 belongs at z = 3 on the landed rope; in flight it must not be beyond that.
    EXPECT_LT(p.z, 10.0f * t + 1e-4f);
}

TEST_F(RopeTest, ANewThrowStopsTheOldOneWithoutItsCallback) {
    int first = 0;
    int second = 0;
    rope->ThrowRope({0, 0, 10}, [&] { ++first; });
    Frames(2);
    rope->ThrowRope({0, 0, 5}, [&] { ++second; });
    // 5 units at 8 points each. The line has its new size as soon as the throw is made, before a
    // frame runs.
    EXPECT_EQ(40, line->PositionCount());
    Frames(10);
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);
}

TEST_F(RopeTest, RemoveRopeStopsTheThrowAndClearsTheLine) {
    int landed = 0;
    rope->ThrowRope({0, 0, 10}, [&] { ++landed; });
    Frames(1);
    rope->RemoveRope();
    EXPECT_EQ(0, line->PositionCount());
    // Twice the five frames a throw needs, so a throw that was still running would land and redraw
    // the line here.
    Frames(10);
    EXPECT_EQ(0, landed);
    EXPECT_EQ(0, line->PositionCount());
}

TEST_F(RopeTest, UpdateRopeDrawsAStraightLineOrNothing) {
    rope->ThrowRope({0, 0, 10});
    Frames(5);
    // Moved after the landing, so the first point must come from the hand's present position and
    // not from where the throw began.
    hand->GetTransform().SetPosition({1, 1, 1});
    rope->UpdateRope(true);
    ASSERT_EQ(2, line->PositionCount());
    EXPECT_EQ(Vec3(1, 1, 1), line->GetPosition(0));
    EXPECT_EQ(Vec3(0, 0, 10), line->GetPosition(1));
    rope->UpdateRope(false);
    EXPECT_EQ(0, line->PositionCount());
    // Hiding the rope also forgets its target.
    EXPECT_EQ(Vec3::Zero(), rope->targetPosition);
}

// 0.1 units at 8 points each is 0.8, which is cut down to 0 and not rounded to 1. The throw still
// takes its five frames and calls back.
TEST_F(RopeTest, ARopeOfLessThanOnePointIsEmptyAndStillLands) {
    int landed = 0;
    rope->ThrowRope({0, 0, 0.1f}, [&] { ++landed; });
    EXPECT_EQ(0, rope->currentRopeResolution);
    Frames(5);
    EXPECT_EQ(1, landed);
    EXPECT_EQ(0, line->PositionCount());
}

}  // namespace
}  // namespace varn
