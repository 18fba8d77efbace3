/*
 * Flies one helicopter in a stepped engine and checks where it ends up. The fixture puts a body of
 * mass 1500 at height 20; each test then writes the control fields, advances simulated time in
 * 0.02 s steps and reads back position, heading or lift factor. The flying tests compare against
 * bands, since the result comes out of a physics simulation.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "packages/flight/HelicopterController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace varn {
namespace {

constexpr float kStep = 0.02f;

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        SceneObject& object = engine.CreateObject("Heli1");
        object.GetTransform().SetPosition({0, 20, 0});
        object.AddComponent<BoxCollider>().size = {3, 2, 8};
        body = &object.AddComponent<Rigidbody>();
        body->mass = 1500.0f;
        heli = &object.AddComponent<HelicopterController>();
        heli->useInput = false;
    }
    void Run(float seconds) { test::AdvanceSeconds(engine, seconds, kStep); }
    Vec3 Pos() const { return heli->GetTransform().Position(); }

    Engine engine;
    Rigidbody* body = nullptr;
    HelicopterController* heli = nullptr;
};

TEST_F(FlightTest, HoversWithTheControlsLetGo) {
    Run(3.0f);
    EXPECT_NEAR(Pos().y, 20.0f, 0.3f);
    EXPECT_NEAR(Pos().x, 0.0f, 0.05f);
    EXPECT_NEAR(Pos().z, 0.0f, 0.05f);
}

// Bounds on the height gained in two seconds, relative to the start at 20. Sinking is a negative
// rise, so "down" runs from -20 to -10 and minRise is its deepest point.
struct LiftCase {
    const char* name;
    float lift;
    float minRise;
    float maxRise;
};

class LiftTest : public FlightTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftControlClimbsOrSinks) {
    heli->liftInput = GetParam().lift;
    Run(2.0f);
    const float rise = Pos().y - 20.0f;
    EXPECT_GE(rise, GetParam().minRise);
    EXPECT_LE(rise, GetParam().maxRise);
}

INSTANTIATE_TEST_SUITE_P(Controls, LiftTest,
                         ::testing::Values(LiftCase{"up", 1.0f, 10.0f, 20.0f}, LiftCase{"down", -1.0f, -20.0f, -10.0f},
                                           LiftCase{"half", 0.5f, 4.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Climbs for 500 steps of 0.02 s, ten seconds in all, and keeps the peak, because the final height
// alone would miss an overshoot. Lift is still full at 29, half at 35 and gone at 45.
TEST_F(FlightTest, CannotClimbAboveItsEffectiveHeight) {
    heli->effectiveHeight = 30.0f;
    heli->liftInput = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        engine.Step(kStep);
        highest = std::max(highest, Pos().y);
    }
    EXPECT_GT(highest, 30.0f);
    EXPECT_LT(highest, 30.0f + heli->liftFadeBand);
    EXPECT_NEAR(heli->LiftFactor(29.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(heli->LiftFactor(35.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(heli->LiftFactor(45.0f), 0.0f, 1e-6f);
}

TEST_F(FlightTest, YawTurnsTheHeadingAtTheYawSpeed) {
    heli->yawInput = 1.0f;
    Run(1.0f);
    EXPECT_NEAR(heli->Heading(), heli->yawSpeed, 2.0f);
    const Vec3 forward = heli->GetTransform().Forward();
    // The nose starts along +z, so an x part above 0.8 needs a turn of at least about 53 degrees.
    EXPECT_GT(forward.x, 0.8f) << "turning right turns the nose towards +x";
}

TEST_F(FlightTest, PitchFliesForwardNoseDownAndRollFliesSidewaysBanked) {
    heli->pitchInput = 1.0f;
    heli->rollInput = 1.0f;
    Run(2.0f);
    EXPECT_GT(Pos().z, 5.0f);
    EXPECT_GT(Pos().x, 3.0f);
    EXPECT_LT(heli->GetTransform().Forward().y, -0.1f) << "nose down";
    EXPECT_LT(heli->GetTransform().Right().y, -0.1f) << "right side down";
    // Tilting both ways must not cost height: the aircraft stays within 1 of its start.
    EXPECT_NEAR(Pos().y, 20.0f, 1.0f);
}

// Free fall at 9.81 would lose about 4.9 in one second, so 17 leaves some margin.
TEST_F(FlightTest, NobodyFlyingLeavesItToGravity) {
    heli->SetEnabled(false);
    Run(1.0f);
    EXPECT_LT(Pos().y, 17.0f);
}

TEST_F(FlightTest, AKinematicAircraftStaysPut) {
    body->isKinematic = true;
    heli->liftInput = 1.0f;
    heli->pitchInput = 1.0f;
    Run(1.0f);
    EXPECT_EQ(Pos(), Vec3(0, 20, 0));
}

}  // namespace
}  // namespace varn
