/*
 * Drives the hero with axes and keys and checks how fast it moves, which way it faces and when it
 * may roll. The tests share a pattern: build the floor and then the hero, let it settle for a few
 * steps, set the mode or input, run long enough to reach a steady state, then measure. Directions
 * are relative to the camera, which looks along +z unless a test turns it.
 */
#include <cmath>

#include "CharacterFixture.h"
#include "platform/engine/MathUtil.h"

namespace varn::test {
namespace {

enum class Mode { Run, Walk, Sprint, Crouch, StrafeRun, StrafeWalk };

struct SpeedCase {
    const char* name;
    Mode mode;
    float expected;
};

class MovementSpeedTest : public CharacterTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MovementSpeedTest, HoldingForwardReachesTheModeSpeed) {
    const SpeedCase& c = GetParam();
    Floor();
    BuildHero();
    // Free and strafing movement have separate walk flags, so each mode sets the one it uses.
    controller->freeSpeed.walkByDefault = c.mode == Mode::Walk;
    controller->strafeSpeed.walkByDefault = c.mode == Mode::StrafeWalk;
    Run(5);
    if (c.mode == Mode::Crouch) controller->Crouch();
    if (c.mode == Mode::StrafeRun || c.mode == Mode::StrafeWalk) controller->SetStrafing(true);
    SetAxes(0, 1);
    // The key stays down for the whole test, since sprinting lasts while it is held.
    if (c.mode == Mode::Sprint) Press("LeftShift");
    // Gets the acceleration out of the way, so the average below is of steady speed and can be
    // held to 1 percent.
    RunSeconds(1.5f);
    EXPECT_NEAR(HorizontalSpeedOver(0.5f), c.expected, c.expected * 0.01f);
    EXPECT_TRUE(controller->isGrounded);
    EXPECT_EQ(controller->isSprinting, c.mode == Mode::Sprint);
}

INSTANTIATE_TEST_SUITE_P(Modes, MovementSpeedTest,
                         ::testing::Values(SpeedCase{"run", Mode::Run, 4.0f}, SpeedCase{"walk", Mode::Walk, 2.0f},
                                           SpeedCase{"sprint", Mode::Sprint, 6.0f},
                                           SpeedCase{"crouch", Mode::Crouch, 2.0f},
                                           SpeedCase{"strafeRun", Mode::StrafeRun, 3.0f},
                                           SpeedCase{"strafeWalk", Mode::StrafeWalk, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementSpeedTest, ForwardIsTheCameraHeadingAndTheHeroTurnsToIt) {
    Floor();
    BuildHero();
    Run(2);
    tpCamera->mouseX = 90.0f;  // looking along +x
    // Gives the camera a step to take up the new angle before forward is pressed; movement along
    // the old heading would show up as drift in z.
    Run(1);
    SetAxes(0, 1);
    RunSeconds(2.0f);
    const Vec3 position = HeroPosition();
    EXPECT_GT(position.x, 4.0f);
    EXPECT_NEAR(position.z, 0.0f, 0.05f);
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 90.0f, 1.0f);
}

TEST_F(MovementSpeedTest, StrafingMovesSidewaysWhileFacingTheCamera) {
    Floor();
    BuildHero();
    Run(2);
    controller->SetStrafing(true);
    SetAxes(1, 0);
    RunSeconds(2.0f);
    EXPECT_GT(HeroPosition().x, 3.0f);
    EXPECT_NEAR(HeroPosition().z, 0.0f, 0.05f);
    const float yaw = hero->GetTransform().EulerAngles().y;
    // A yaw slightly below zero may read as nearly 360, so the comparison uses the wrapped
    // difference.
    EXPECT_NEAR(MathUtil::DeltaAngle(yaw, 0.0f), 0.0f, 1.0f);
}

TEST_F(MovementSpeedTest, ReleasingTheInputStopsTheHero) {
    Floor();
    BuildHero();
    Run(2);
    SetAxes(0, 1);
    RunSeconds(1.0f);
    SetAxes(0, 0);
    RunSeconds(1.5f);
    EXPECT_LT(HorizontalSpeedOver(0.5f), 0.05f);
}

TEST_F(MovementSpeedTest, ARollDashesAheadForItsDurationAndCostsStamina) {
    Floor();
    BuildHero();
    Run(2);
    SetAxes(0, 1);
    RunSeconds(0.5f);
    Tap("Q");
    Run(2);
    ASSERT_TRUE(controller->isRolling);
    // The cost is taken once, from the full 200.
    EXPECT_NEAR(controller->currentStamina, 200.0f - controller->rollStamina, 0.01f);
    // This measurement must fit inside the roll; the 0.3 s that follow then carry the hero past
    // its end.
    EXPECT_NEAR(HorizontalSpeedOver(0.4f), controller->rollSpeed, 0.2f);
    RunSeconds(0.3f);
    EXPECT_FALSE(controller->isRolling);
    // Forward is still held, so the hero goes back to running at 4.
    EXPECT_NEAR(HorizontalSpeedOver(1.0f), 4.0f, 0.2f);
}

// DamageTest starts rolls without movement by calling Roll directly, so it is the key's path that
// refuses here.
TEST_F(MovementSpeedTest, NoRollWithoutMovementInput) {
    Floor();
    BuildHero();
    Run(2);
    Tap("Q");
    Run(2);
    EXPECT_FALSE(controller->isRolling);
}

struct LockCase {
    const char* name;
    bool lockMovement;
    bool lockRotation;
    bool lockAllInput;
    bool moves;
    bool turns;
};

class LockTest : public CharacterTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, LocksHoldWhatTheySay) {
    const LockCase& c = GetParam();
    Floor();
    BuildHero();
    Run(2);
    controller->lockMovement = c.lockMovement;
    controller->lockRotation = c.lockRotation;
    inputComponent->SetLockAllInput(c.lockAllInput);
    SetAxes(1, 0);  // to the right: a free-moving hero turns to +x
    RunSeconds(1.0f);
    // An unlocked hero covers well over 1 unit in this second, and a turn to +x is 90 degrees, so
    // 45 separates turning from not turning.
    EXPECT_EQ(HeroPosition().x > 1.0f, c.moves);
    const float yaw = hero->GetTransform().EulerAngles().y;
    EXPECT_EQ(std::fabs(MathUtil::DeltaAngle(yaw, 0.0f)) > 45.0f, c.turns);
}

// A movement lock also stops turning, whereas a rotation lock lets the hero travel to +x while
// still facing +z.
INSTANTIATE_TEST_SUITE_P(Locks, LockTest,
                         ::testing::Values(LockCase{"none", false, false, false, true, true},
                                           LockCase{"movement", true, false, false, false, false},
                                           LockCase{"rotation", false, true, false, true, false},
                                           LockCase{"allInput", false, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varn::test
