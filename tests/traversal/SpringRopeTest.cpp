/*
 * Drives a gvSpringRope frame by frame and checks the line it draws. Throw sets a target, and the
 * following frames move the rope's end toward it, advance the spring and write the points into the
 * LineRenderer. Release(false) pulls the end back to the hand, and Release(true) hides the line.
 * The calls change the rope's state at once but the line only when a frame is stepped, so the
 * tests call Frames before they look at it.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/LineRenderer.h"
#include "traversal/gvSpringRope.h"

namespace varn {
namespace {

// The expected spring values rest on this step: 56.4 is 60 - 3 * 60 * 0.02, and 1.128 is 56.4 *
// 0.02.
constexpr float kFrame = 0.02f;

// A rope on its own object, drawn from a hand at the origin.
class SpringRopeTest : public ::testing::Test {
protected:
    SpringRopeTest() {
        Log::Clear();
        hand = &engine.CreateObject("Hand");
        SceneObject& ropeObject = engine.CreateObject("Rope");
        line = &ropeObject.AddComponent<LineRenderer>();
        rope = &ropeObject.AddComponent<gvSpringRope>();
        rope->SetThrowTransform(&hand->GetTransform());
        Frames(1);  // start-up
    }
    void Frames(int n) { test::AdvanceFrames(engine, n, kFrame); }
    // Needs a line that is being shown: with no points the index would be -1.
    Vec3 RopeEnd() const { return line->GetPosition(line->PositionCount() - 1); }

    Engine engine;
    SceneObject* hand = nullptr;
    LineRenderer* line = nullptr;
    gvSpringRope* rope = nullptr;
};

TEST_F(SpringRopeTest, StartUpPreparesTheLineAndShowsNothing) {
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(0.05f, line->startWidth);
    EXPECT_FLOAT_EQ(0.05f, line->endWidth);
    EXPECT_EQ(0, line->PositionCount());
    EXPECT_EQ(line, rope->lineRenderer.Get());
}

TEST_F(SpringRopeTest, TheFirstFrameOfAThrowSizesTheLineAndKicksTheSpringOnce) {
    rope->Throw({0, 0, 10});
    Frames(1);
    // 500 segments need 501 points, since both ends are counted.
    EXPECT_EQ(501, line->PositionCount());
    EXPECT_EQ(500, rope->releaseQuality);
    EXPECT_FLOAT_EQ(56.4f, rope->spring.velocity);  // kicked with 60, then one step
    EXPECT_FLOAT_EQ(1.128f, rope->spring.Value());

    const float before = rope->spring.velocity;
    rope->Throw({0, 0, 12});
    Frames(1);
    EXPECT_EQ(501, line->PositionCount());
    EXPECT_LT(rope->spring.velocity, before);  // decaying, not kicked again
}

TEST_F(SpringRopeTest, TheEndClosesTenPercentOfTheWayPerFrame) {
    rope->Throw({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately({0, 0, 1.0f}, rope->currentGrapplePosition));
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately({0, 0, 1.9f}, rope->currentGrapplePosition));
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately({0, 0, 2.71f}, rope->currentGrapplePosition));
    // The wave has no amplitude at either end: the line runs from the hand to the end.
    EXPECT_TRUE(Vec3::Approximately(hand->GetTransform().Position(), line->GetPosition(0)));
    EXPECT_TRUE(Vec3::Approximately(rope->currentGrapplePosition, RopeEnd()));
}

TEST_F(SpringRopeTest, TheWobbleBendsTheRopeAlongItsOwnUp) {
    rope->Throw({0, 0, 10});
    Frames(1);
    // Looking along +z the rope's up is world up; sideways and forward stay on the straight line.
    const Vec3 middle = line->GetPosition(250);
    // Index 250 of 500 is half of the way along the rope.
    const float t = 0.5f;
    // Three half waves fit on the rope. Halfway, sin(1.5 * pi) is -1, so the expected lift is the
    // spring value times the curve, negated.
    const float expectedLift =
        std::sin(t * 3.0f * MathUtil::kPi) * rope->spring.Value() * rope->affectCurve.Evaluate(t);
    EXPECT_NEAR(expectedLift, middle.y, 1e-4f);
    EXPECT_NEAR(0.0f, middle.x, 1e-5f);
    EXPECT_NEAR(rope->currentGrapplePosition.z * t, middle.z, 1e-4f);
}

// A fifth of the distance goes per frame, leaving 0.8 and then 0.8 * 0.8 = 0.64. Plain scaling of
// the old position works here because the hand is at the origin.
TEST_F(SpringRopeTest, ARetractingRopeClosesOnTheHandAtTwiceTheRateAndStaysDrawn) {
    rope->Throw({0, 0, 10});
    Frames(10);
    const Vec3 out = rope->currentGrapplePosition;
    rope->Release(false);
    EXPECT_FALSE(rope->isOnAction);
    EXPECT_EQ(Vec3::Zero(), rope->targetPosition);
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately(out * 0.8f, rope->currentGrapplePosition));
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately(out * 0.64f, rope->currentGrapplePosition));
    Frames(100);
    EXPECT_EQ(501, line->PositionCount());
    EXPECT_FALSE(rope->releaseImmediately);
}

TEST_F(SpringRopeTest, AnImmediateReleaseHidesTheRopeOnTheNextFrame) {
    rope->Throw({0, 0, 10});
    Frames(5);
    rope->Release(true);
    EXPECT_EQ(501, line->PositionCount());
    Frames(1);
    EXPECT_EQ(0, line->PositionCount());
    EXPECT_EQ(hand->GetTransform().Position(), rope->currentGrapplePosition);
    EXPECT_EQ(0.0f, rope->spring.velocity);
    EXPECT_EQ(0.0f, rope->spring.Value());
}

// Ten frames out bring z to about 6.51, and three frames back leave 6.51 * 0.512, about 3.33. The
// new throw then reaches about 4.00, where a throw from the hand would give 1.
TEST_F(SpringRopeTest, AThrowWhileRetractingShootsOutFromTheCurrentEnd) {
    rope->Throw({0, 0, 10});
    Frames(10);
    rope->Release(false);
    Frames(3);
    const Vec3 end = rope->currentGrapplePosition;
    rope->Throw({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately(end + (Vec3{0, 0, 10} - end) * 0.1f, rope->currentGrapplePosition));
    EXPECT_EQ(501, line->PositionCount());
}

TEST_F(SpringRopeTest, TheRopeFollowsTheHand) {
    rope->Throw({0, 0, 10});
    Frames(1);
    hand->GetTransform().SetPosition({0, 2, 0});
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately({0, 2, 0}, line->GetPosition(0)));
}

TEST_F(SpringRopeTest, AThrowWithoutAThrowTransformIsRefused) {
    rope->SetThrowTransform(nullptr);
    rope->Throw({0, 0, 10});
    EXPECT_TRUE(Log::Contains("[KLT-GrapplingRope]throwTransform must be set"));
    EXPECT_FALSE(rope->isOnAction);
    EXPECT_EQ(Vec3::Zero(), rope->targetPosition);
    Frames(1);
    EXPECT_EQ(0, line->PositionCount());
}

TEST_F(SpringRopeTest, AHandThatIsDestroyedStopsTheDrawingWithoutHarm) {
    rope->Throw({0, 0, 10});
    Frames(1);
    // The hand pointer must not be used after this. The rope finds its transform gone and leaves
    // the last drawn points in place.
    engine.Destroy(*hand);
    Frames(2);
    EXPECT_EQ(nullptr, rope->ThrowTransform());
    EXPECT_EQ(501, line->PositionCount());
}

// The fixture adds a LineRenderer, so this test builds its own engine. The throw is still
// accepted; only the drawing is missing.
TEST(SpringRopeSetupTest, ARopeWithoutALineRendererSaysSoAndDrawsNothing) {
    Log::Clear();
    Engine engine;
    SceneObject& hand = engine.CreateObject("Hand");
    auto& rope = engine.CreateObject("BareRope").AddComponent<gvSpringRope>();
    rope.SetThrowTransform(&hand.GetTransform());
    engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains("gvSpringRope on 'BareRope' has no LineRenderer"));
    rope.Throw({0, 0, 5});
    engine.Step(kFrame);
    EXPECT_TRUE(rope.isOnAction);
}

}  // namespace
}  // namespace varn
