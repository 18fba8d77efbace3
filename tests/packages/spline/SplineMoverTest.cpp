/*
 * Moves an object along a spline and checks where it is after a given time. The fixture builds
 * paths from point lists and movers that refer to them, and the tests step the engine at 60 frames
 * a second. They cover open and closed tracks, both directions, start points, disabling, and a
 * missing path. Expected places follow from speed times time measured along the track, so the test
 * tracks have lengths that are easy to work out.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "packages/spline/SplineMover.h"
#include "packages/spline/SplinePath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SplineMoverTest : public ::testing::Test {
protected:
    SplinePath& Path(const std::vector<Vec3>& points, bool closed) {
        SplinePath& path = engine.CreateObject("track").AddComponent<SplinePath>();
        path.closed = closed;
        path.SetPoints(points);
        return path;
    }
    SplineMover& Mover(SplinePath& path, float speed, int startPoint = 0) {
        SplineMover& mover = engine.CreateObject("train").AddComponent<SplineMover>();
        mover.spline = Ref<SplinePath>(&path);
        mover.speed = speed;
        mover.startPoint = startPoint;
        return mover;
    }
    void Run(float seconds) { test::AdvanceSeconds(engine, seconds, kFrame); }
    Vec3 PositionOf(const Component& c) const { return c.GetTransform().Position(); }

    Engine engine;
};

// Evenly spaced points on the x axis, so the distance along the track equals x.
const std::vector<Vec3> kLine = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
// Corners in driving order with sides of 20; the straight perimeter is 80.
const std::vector<Vec3> kSquare = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};

TEST_F(SplineMoverTest, CoversSpeedTimesTimeAlongAStraightTrack) {
    SplinePath& path = Path(kLine, false);
    EXPECT_NEAR(path.Length(), 30.0f, 0.01f);
    SplineMover& mover = Mover(path, 5.0f);
    Run(2.0f);
    // 5 units a second for 2 s. One frame covers about 0.08, so the tolerance allows for a frame
    // or two.
    EXPECT_NEAR(PositionOf(mover).x, 10.0f, 0.2f);
    EXPECT_NEAR(mover.distance, 10.0f, 0.2f);
    // It faces the way the track runs.
    EXPECT_TRUE(Vec3::Approximately(mover.GetTransform().Forward(), Vec3::Right(), 1e-3f));
}

TEST_F(SplineMoverTest, StopsAtTheEndOfAnOpenTrack) {
    // Speed for 60 units on a track of 30, so the mover would be far past the end if it did not
    // stop.
    SplineMover& mover = Mover(Path(kLine, false), 20.0f);
    Run(3.0f);
    EXPECT_NEAR(PositionOf(mover).x, 30.0f, 1e-3f);
}

TEST_F(SplineMoverTest, WrapsAroundAClosedTrackAndReturnsToItsStart) {
    SplinePath& path = Path(kSquare, true);
    const float length = path.Length();
    // A closed Catmull-Rom loop through a square's corners bulges a little past its sides.
    EXPECT_GT(length, 80.0f);
    EXPECT_LT(length, 95.0f);
    SplineMover& mover = Mover(path, length / 4.0f);
    float largest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        engine.Step(kFrame);
        // Keeps the highest distance seen. Without it, a mover that went back to zero too early
        // would still pass the range checks below.
        largest = std::max(largest, mover.distance);
        ASSERT_GE(mover.distance, 0.0f);
        ASSERT_LT(mover.distance, length);
    }
    EXPECT_GT(largest, length * 0.9f);
    // 300 frames of a quarter lap per second: one lap and a quarter, so at the second corner.
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kSquare[1], 0.3f)) << PositionOf(mover).x;
}

TEST_F(SplineMoverTest, NegativeSpeedRunsBackwardsThroughTheJoin) {
    SplinePath& path = Path(kSquare, true);
    // A quarter lap back from 0 is -length / 4, which wraps to three quarters of the lap: corner
    // 3.
    SplineMover& mover = Mover(path, -path.Length() / 4.0f);
    Run(1.0f);
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kSquare[3], 0.3f));
}

TEST_F(SplineMoverTest, BeginsAtItsStartPointAndChangingItWaitsForARestart) {
    SplinePath& path = Path(kSquare, true);
    // At speed 0 only the start point decides the position.
    SplineMover& mover = Mover(path, 0.0f, 2);
    engine.Step(kFrame);
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kSquare[2], 1e-3f));
    mover.SetStartPoint(0);
    engine.Step(kFrame);
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kSquare[2], 1e-3f));
    mover.Restart();
    // No step in between: Restart itself puts the mover at the new start.
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kSquare[0], 1e-3f));
}

TEST_F(SplineMoverTest, DisabledMoverHoldsItsPlaceAndCarriesOnWhenEnabled) {
    SplineMover& mover = Mover(Path(kLine, false), 5.0f);
    Run(1.0f);
    mover.SetEnabled(false);
    const Vec3 held = PositionOf(mover);
    Run(1.0f);
    // Compared exactly, since a disabled mover must not drift at all. The second spent disabled
    // must not be caught up later either, hence only 5 more units after it is enabled.
    EXPECT_EQ(PositionOf(mover), held);
    mover.SetEnabled(true);
    Run(1.0f);
    EXPECT_NEAR(PositionOf(mover).x, held.x + 5.0f, 0.2f);
}

TEST_F(SplineMoverTest, ChildrenServeAsControlPoints) {
    SceneObject& track = engine.CreateObject("track");
    // The points exist before the SplinePath is added, and no SetPoints call is made. Point 2 is
    // then at x = 20.
    for (const Vec3& p : kLine) engine.CreateObject("point", &track).GetTransform().SetPosition(p);
    SplinePath& path = track.AddComponent<SplinePath>();
    EXPECT_EQ(path.PointCount(), 4);
    EXPECT_NEAR(path.DistanceOfPoint(2), 20.0f, 0.01f);
}

TEST_F(SplineMoverTest, AStartPointOutsideTheTrackIsReportedAndTheFirstPointUsed) {
    Log::Clear();
    SplineMover& mover = Mover(Path(kLine, false), 0.0f, 9);
    engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains("point 9 is outside 0..3"));
    EXPECT_TRUE(Vec3::Approximately(PositionOf(mover), kLine[0], 1e-4f));
}

TEST_F(SplineMoverTest, WithoutAPathNothingMoves) {
    SplineMover& mover = engine.CreateObject("loose").AddComponent<SplineMover>();
    // With a speed set, the missing path is the only thing keeping the mover at its place.
    mover.speed = 10.0f;
    Run(0.5f);
    EXPECT_EQ(PositionOf(mover), Vec3::Zero());
}

}  // namespace
}  // namespace varn
