#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/GamePlaySceneRoute.h"

namespace varn::test {
namespace {

constexpr float kLane = GamePlaySceneRoute::kLane;

void ExpectNear(Vec3 found, Vec3 wanted) {
    EXPECT_NEAR(found.x, wanted.x, 1e-4f);
    EXPECT_NEAR(found.z, wanted.z, 1e-4f);
}

// North up the x = 0 street, right at the crossing, on to x = 80: the right-hand lane all the
// way, the corner cut where the two lanes meet.
TEST(RouteTest, KeepsToTheRightHandLaneRoundCorners) {
    const GamePlaySceneRoute route({{0, 0, -60}, {0, 0, 0}, {80, 0, 0}}, {});
    const std::vector<Vec3> wanted{{kLane, 0, -60}, {kLane, 0, -kLane}, {80, 0, -kLane}};
    ASSERT_EQ(route.LanePoints().size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) ExpectNear(route.LanePoints()[i], wanted[i]);
    EXPECT_NEAR(route.Length(), (60 - kLane) + (80 - kLane), 1e-3f);
    EXPECT_NEAR(route.YawAt(1.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(route.YawAt(route.Length() - 1.0f), 90.0f, 1e-3f);
    ExpectNear(route.At(10.0f), {kLane, 0, -50});
}

// A ramp in the right-hand lane of a leg sends that leg to the other lane; going straight on
// across a crossing into a leg without one changes lanes beyond the crossing.
TEST(RouteTest, TakesTheOtherLanePastARamp) {
    const std::vector<Vec3> ramps{{40, 0, -kLane}};
    const GamePlaySceneRoute route({{0, 0, 0}, {80, 0, 0}, {160, 0, 0}}, ramps);
    const auto& lane = route.LanePoints();
    ASSERT_EQ(lane.size(), 4u);
    ExpectNear(lane[0], {0, 0, kLane});
    ExpectNear(lane[1], {80, 0, kLane});
    ExpectNear(lane[2], {90, 0, -kLane});
    ExpectNear(lane[3], {160, 0, -kLane});
}

// The wrong turn goes down a street the route never drives, nearest the route's middle; with
// every street of the grid driven, down one that leaves it.
TEST(RouteTest, TheWrongTurnIsAStreetTheRouteNeverTakes) {
    const GamePlaySceneRoute lShape({{0, 0, -60}, {0, 0, 0}, {80, 0, 0}}, {});
    const Vec3 turn = lShape.WrongTurn(16.0f, 80.0f, 80.0f);
    // At the crossing (0, 0): west or north, never back south or on east.
    EXPECT_TRUE((turn.x == -16.0f && turn.z == 0.0f) || (turn.x == 0.0f && turn.z == 16.0f)) << turn.x << " " << turn.z;

    const GamePlaySceneRoute ring({{-80, 0, -80},
                                   {-80, 0, 80},
                                   {80, 0, 80},
                                   {80, 0, -80},
                                   {0, 0, -80},
                                   {0, 0, 80},
                                   {0, 0, 0},
                                   {80, 0, 0},
                                   {-80, 0, 0},
                                   {-80, 0, -80},
                                   {-10, 0, -80}},
                                  {});
    const Vec3 out = ring.WrongTurn(16.0f, 80.0f, 80.0f);
    EXPECT_TRUE(std::fabs(out.x) > 80.0f || std::fabs(out.z) > 80.0f) << out.x << " " << out.z;
}

}  // namespace
}  // namespace varn::test
