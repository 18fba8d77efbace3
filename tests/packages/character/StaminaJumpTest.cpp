/*
 * Checks what sprinting and jumping cost in stamina, when stamina comes back, and when a jump
 * starts, pushes upward or is refused. Key-driven tests go through the input component, while
 * others call Jump or ReduceStamina on the controller directly. Stamina starts at 200, sprinting
 * takes 30 per second and a jump by key takes 30 once; recovery waits until a delay has passed
 * since the last cost.
 */
#include <functional>

#include "CharacterFixture.h"

namespace varn::test {
namespace {

// Runs a hook in every physics step (where per-second stamina costs are taken).
class PhysicsHook : public Component {
public:
    std::function<void()> onPhysics;
    void PhysicsUpdate() override {
        // The hook sits in the scene for a step before a test sets it, and calling an empty
        // std::function throws.
        if (onPhysics) onPhysics();
    }
};

class StaminaTest : public CharacterTest {};

TEST_F(StaminaTest, SprintDrainsPerSecondThenRecoveryWaitsForItsDelay) {
    Floor();
    BuildHero();
    Run(2);
    SetAxes(0, 1);
    Press("LeftShift");
    RunSeconds(1.0f);
    ASSERT_TRUE(controller->isSprinting);
    EXPECT_NEAR(controller->currentStamina, 200.0f - 30.0f, 1.0f);

    SetAxes(0, 0);
    Release("LeftShift");
    // The release takes effect while stepping, so the resting value is read after these steps.
    Run(2);
    EXPECT_FALSE(controller->isSprinting);
    const float rested = controller->currentStamina;
    RunSeconds(0.9f);  // within the 1 s recovery delay
    EXPECT_FLOAT_EQ(controller->currentStamina, rested);
    RunSeconds(1.1f);  // 1 s of recovery at 20 per second
    EXPECT_NEAR(controller->currentStamina, rested + 20.0f, 1.5f);
    // Far longer than the remaining 10 or so needs at 20 per second, which shows that recovery
    // stops at the maximum.
    RunSeconds(20.0f);
    EXPECT_FLOAT_EQ(controller->currentStamina, controller->maxStamina);
}

TEST_F(StaminaTest, SprintEndsWhenStaminaRunsOut) {
    Floor();
    BuildHero();
    Run(2);
    // At 30 per second this lasts 0.2 s, so the half second below runs it out.
    controller->currentStamina = 6.0f;
    SetAxes(0, 1);
    Press("LeftShift");
    RunSeconds(0.5f);
    EXPECT_EQ(controller->currentStamina, 0.0f);
    EXPECT_FALSE(controller->isSprinting);
    // Shift is still held, yet the speed is the run's 4 and not the sprint's 6. The measurement
    // ends before the 1 s recovery delay does.
    EXPECT_NEAR(HorizontalSpeedOver(0.5f), 4.0f, 0.1f);
}

// With perSecond the amount is a rate applied over each step; without it the whole amount goes at
// every call.
struct ReduceCase {
    const char* name;
    float start;
    float amount;
    bool perSecond;
    float seconds;
    float expected;
    int endEvents;
};

class ReduceStaminaTest : public CharacterTest, public ::testing::WithParamInterface<ReduceCase> {};

TEST_P(ReduceStaminaTest, ReducesByAmountOrRateNeverBelowZero) {
    const ReduceCase& c = GetParam();
    Floor();
    BuildBareHero();
    PhysicsHook& hook = hero->AddComponent<PhysicsHook>();
    Run(1);
    controller->currentStamina = c.start;
    controller->currentStaminaRecoveryDelay = 10.0f;
    int ended = 0;
    controller->onStaminaEnd.AddListener([&ended] { ++ended; });
    // Rounds to the nearest step, because 0.06 / 0.02 may come out just under 3 and would be cut
    // to 2.
    const int steps = static_cast<int>(c.seconds / kStep + 0.5f);
    int taken = 0;
    hook.onPhysics = [&] {
        // The two extra steps at the end do nothing, so the total matches the step count exactly.
        if (taken++ >= steps) return;
        // Renewed at every step so that recovery never adds to the value being measured.
        controller->currentStaminaRecoveryDelay = 10.0f;
        controller->ReduceStamina(c.amount, c.perSecond);
    };
    Run(steps + 2);
    EXPECT_NEAR(controller->currentStamina, c.expected, 1e-3f);
    EXPECT_EQ(ended, c.endEvents);
}

// A rate of 20 takes 0.4 per step, so 50 steps turn 100 into 80. From 5, 12 steps leave 0.2 and
// the 13th reaches zero. In the last row the calls give 20, 0 and 0, and the end event comes once,
// not again for the call made at zero.
INSTANTIATE_TEST_SUITE_P(Cases, ReduceStaminaTest,
                         ::testing::Values(ReduceCase{"perSecondPartial", 100.0f, 20.0f, true, 1.0f, 80.0f, 0},
                                           ReduceCase{"perSecondToZero", 5.0f, 20.0f, true, 0.25f, 0.0f, 1},
                                           ReduceCase{"perSecondPastZero", 5.0f, 20.0f, true, 1.0f, 0.0f, 1},
                                           ReduceCase{"onceEach", 100.0f, 30.0f, false, 0.06f, 10.0f, 0},
                                           ReduceCase{"onceClamped", 50.0f, 30.0f, false, 0.06f, 0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class JumpTest : public CharacterTest {};

TEST_F(JumpTest, AJumpCostsStaminaAndLeavesTheGround) {
    Floor();
    BuildHero();
    Run(5);
    ASSERT_TRUE(controller->isGrounded);
    SetAxes(0, 1);
    // The hero is already moving when the key comes, so this is not the standing jump with its
    // wind-up.
    Run(10);
    Tap("Space");
    Run(2);
    EXPECT_TRUE(controller->isJumping);
    EXPECT_NEAR(controller->currentStamina, 200.0f - 30.0f, 0.01f);
    RunSeconds(0.3f);
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_GT(HeroPosition().y, 0.8f);
    RunSeconds(2.0f);
    EXPECT_TRUE(controller->isGrounded);
    EXPECT_FALSE(controller->isJumping);
}

TEST_F(JumpTest, AStandingJumpWaitsForTheStandingDelay) {
    Floor();
    BuildHero();
    Run(5);
    Tap("Space");
    Run(2);
    // The jump counts as started during the wind-up, before the feet leave the floor.
    ASSERT_TRUE(controller->isJumping);
    RunSeconds(0.2f);  // inside the 0.25 s wind-up
    EXPECT_LT(HeroPosition().y, 0.02f);
    RunSeconds(0.2f);
    EXPECT_GT(HeroPosition().y, 0.3f);
}

TEST_F(JumpTest, TheUpwardPushLastsTheJumpTimer) {
    Floor();
    BuildHero();
    Run(5);
    controller->jumpStandingDelay = 0.0f;
    controller->Jump(false);
    RunSeconds(0.2f);
    // During the push jumpHeight acts as the upward speed.
    EXPECT_NEAR(controller->body->velocity.y, controller->jumpHeight, 0.3f);
    RunSeconds(0.2f);  // past the 0.3 s push: gravity has taken over
    EXPECT_LT(controller->body->velocity.y, controller->jumpHeight - 1.0f);
    EXPECT_FALSE(controller->isJumping);
    // Jump(false) takes no stamina, unlike a jump by key.
    EXPECT_FLOAT_EQ(controller->currentStamina, 200.0f);
}

struct RefusedJumpCase {
    const char* name;
    std::function<void(ThirdPersonController&)> setUp;
};

class RefusedJumpTest : public CharacterTest, public ::testing::WithParamInterface<RefusedJumpCase> {};

TEST_P(RefusedJumpTest, TheJumpInputIsRefused) {
    Floor();
    BuildHero();
    Run(5);
    GetParam().setUp(*controller);
    // The condition is checked directly first, then through the key, so both ways must refuse.
    EXPECT_FALSE(controller->JumpConditions());
    Tap("Space");
    Run(3);
    EXPECT_FALSE(controller->isJumping);
}

// The first row's 20 stamina is below the jump's cost of 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedJumpTest,
    ::testing::Values(RefusedJumpCase{"lowStamina", [](ThirdPersonController& c) { c.currentStamina = 20.0f; }},
                      RefusedJumpCase{"customAction", [](ThirdPersonController& c) { c.customAction = true; }},
                      RefusedJumpCase{"dead", [](ThirdPersonController& c) { c.ChangeHealth(-1000); }},
                      RefusedJumpCase{"rolling",
                                      [](ThirdPersonController& c) {
                                          c.isRolling = true;
                                          c.rollCounter = 5.0f;
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varn::test
