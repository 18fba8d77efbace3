/*
 * Drives a hero with simulated key taps and direct calls to Jump, and checks when a jump in a
 * series is granted, ignored or refused. A granted jump adds "jump N" to the shared event list,
 * with N counted from 0; a refusal adds no event and gives its reason in the log only while
 * debugMode is on. The fixture builds the hero, records its events and lets it settle before a
 * test presses anything. A second, empty fixture lets the last test build a hero without the
 * multi-jump, to see the ordinary jump input take over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HeroFixture.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

class MultiJumpTest : public HeroTest {
protected:
    void SetUp() override {
        BuildHero();
        RecordEvents();
        Run(20);  // settled on the floor, and past the start of game time (a jump window opens at 0)
    }
    // Taps the jump key and runs long enough for the next jump to be allowed.
    void JumpAndWait(int frames) {
        Tap("Space");
        Run(frames);
    }
    float Height() const { return HeroPosition().y; }
};

TEST_F(MultiJumpTest, StartUpTakesTheControllersTimings) {
    EXPECT_TRUE(multiJump->IsAvailable());
    EXPECT_EQ(input, multiJump->tpInput.Get());
    // The 0.1 s on top of the standing delay is part of the window in which presses after a ground
    // jump are ignored. With the 0.35 s window used below, the standing delay comes to 0.25 s.
    EXPECT_FLOAT_EQ(controller->jumpStandingDelay + 0.1f, multiJump->jumpInputDealy);
    EXPECT_FLOAT_EQ(controller->jumpTimer, multiJump->oldJumpTimer);
    EXPECT_EQ(multiJump, controller->kltMultiJump.Get());
    EXPECT_TRUE(controller->IsMultiJumpAvailable());
}

// The number in an event is the count before that jump, so three jumps log 0, 1 and 2 and leave
// the count at 3. debugMode is needed for the log check on the fourth press.
TEST_F(MultiJumpTest, ThreeJumpsBeforeLandingThenNoMore) {
    multiJump->debugMode = true;
    JumpAndWait(30);  // wind-up and push: in the air
    ASSERT_FALSE(controller->isGrounded);
    const float afterFirst = Height();
    // Ten frames are about 0.2 s, shorter than the 0.35 s window after the ground jump, so these
    // presses also show that jumps in the air may follow each other sooner.
    JumpAndWait(10);
    JumpAndWait(10);
    EXPECT_EQ((std::vector<std::string>{"jump 0", "jump 1", "jump 2"}), events.entries);
    EXPECT_EQ(3, multiJump->maxJumpCount.current);
    EXPECT_GT(Height(), afterFirst);
    JumpAndWait(2);
    EXPECT_EQ(3u, events.entries.size());
    EXPECT_TRUE(Log::Contains("[KLT-MultiJump] MultiJump count exceeded"));

    // The limit of 300 frames, 6 s, makes a hero that never lands fail the assert below instead of
    // hanging the test.
    for (int i = 0; i < 300 && !controller->isGrounded; ++i) Run(1);
    ASSERT_TRUE(controller->isGrounded);
    Run(5);
    EXPECT_EQ(0, multiJump->maxJumpCount.current);  // landed: the count starts over
    JumpAndWait(2);
    EXPECT_EQ("jump 0", events.entries.back());
}

TEST_F(MultiJumpTest, PressesRightAfterTheGroundJumpAreIgnored) {
    multiJump->debugMode = true;
    JumpAndWait(5);  // 0.1 s: still inside the 0.35 s window
    // Emptied here so that the line count below covers the second press alone.
    Log::Clear();
    JumpAndWait(5);
    EXPECT_EQ((std::vector<std::string>{"jump 0"}), events.entries);
    EXPECT_EQ(1, multiJump->maxJumpCount.current);  // not reset by the take-off frames either
    EXPECT_EQ(0u, Log::Lines().size());             // ignored, not refused
    // Together with the ten frames above this makes 30, or 0.6 s. That is past the 0.35 s window,
    // so the next press counts as the second jump.
    Run(20);
    JumpAndWait(2);
    EXPECT_EQ("jump 1", events.entries.back());
}

// Each row spoils a hero that could otherwise jump, and the loop then calls Jump directly. No
// frame runs inside the loop, so the controller can't overwrite the forced state before Jump reads
// it.
TEST_F(MultiJumpTest, ARefusedJumpGivesTheFirstFailingReason) {
    struct Case {
        const char* what;
        std::function<void(gvThirdPersonController&, gvMultiJump&)> setUp;
        const char* message;
    };
    // The steep row sets the angle equal to the limit, so the limit itself is already refused. The
    // last row breaks two rules at once to fix the order of the checks: the custom action is
    // reported, not the crouching.
    const Case cases[] = {
        {"custom action", [](auto& c, auto&) { c.customAction = true; },
         "[KLT-MultiJump] Not allowed during CustomAction"},
        {"off a ledge", [](auto& c, auto&) { c.isGrounded = false; },
         "[KLT-MultiJump] MultiJump must be started on the ground"},
        {"count used up",
         [](auto& c, auto& m) {
             // Airborne with three jumps counted. With a count of 0 the same state gives the ledge
             // message, as in the row above.
             c.isGrounded = false;
             m.maxJumpCount.current = 3;
         },
         "[KLT-MultiJump] MultiJump count exceeded"},
        {"crouching",
         [](auto& c, auto& m) {
             c.isCrouching = true;
             m.allowFromCrouch = false;
         },
         "[KLT-MultiJump] Not allowed during Crouching"},
        {"steep ground", [](auto& c, auto&) { c.groundAngle = c.slopeLimit; },
         "[KLT-MultiJump] Ground angle exceeds the Slope Limit"},
        {"tired",
         [](auto& c, auto&) {
             // 5 left against a cost of 10.
             c.currentStamina = 5.0f;
             c.jumpStamina = 10.0f;
         },
         "[KLT-MultiJump] Stamina is not enough"},
        {"rolling", [](auto& c, auto&) { c.isRolling = true; }, "[KLT-MultiJump] Not allowed during Rolling"},
        {"custom action while crouching",
         [](auto& c, auto& m) {
             c.customAction = true;
             c.isCrouching = true;
             m.allowFromCrouch = false;
         },
         "[KLT-MultiJump] Not allowed during CustomAction"},
    };
    multiJump->debugMode = true;
    for (const Case& c : cases) {
        Log::Clear();
        // Saved because the "tired" row lowers it, and the rows after it must not fail for lack of
        // stamina.
        const float stamina = controller->currentStamina;
        c.setUp(*controller, *multiJump);
        multiJump->Jump(true);
        // An assert, because the next lines index the first log entry. Exactly one entry also
        // proves that the checks stop at the first failing reason.
        ASSERT_EQ(1u, Log::Lines().size()) << c.what;
        EXPECT_EQ(c.message, Log::Lines()[0].text) << c.what;
        EXPECT_EQ(LogLevel::Warning, Log::Lines()[0].level);
        EXPECT_FALSE(multiJump->canStartAction) << c.what;
        EXPECT_FALSE(controller->isJumping) << c.what;
        // Back to a hero standing on the floor.
        controller->customAction = controller->isCrouching = controller->isRolling = false;
        controller->isGrounded = true;
        controller->groundAngle = 0.0f;
        controller->currentStamina = stamina;
        controller->jumpStamina = 30.0f;
        multiJump->allowFromCrouch = true;
        multiJump->maxJumpCount.current = 0;
    }
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(MultiJumpTest, WithoutDebugModeARefusalIsSilent) {
    Log::Clear();
    controller->customAction = true;
    multiJump->Jump(true);
    EXPECT_EQ(0u, Log::Lines().size());
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(MultiJumpTest, EveryJumpSpendsTheControllersJumpStamina) {
    // Only one frame runs after the tap, and the full cost must already be gone by then.
    const float before = controller->currentStamina;
    JumpAndWait(1);
    EXPECT_FLOAT_EQ(before - controller->jumpStamina, controller->currentStamina);
    EXPECT_TRUE(controller->isJumping);
}

TEST_F(MultiJumpTest, AnOriginOfZeroTurnsJumpingOffAltogether) {
    multiJump->maxJumpCount.origin = 0;
    const float start = Height();
    JumpAndWait(40);
    EXPECT_FALSE(multiJump->IsAvailable());
    EXPECT_FALSE(controller->IsMultiJumpAvailable());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_NEAR(start, Height(), 1e-3f);  // and the package's own jump input stays skipped
    // The origin is raised on the live component, without a rebuild, so availability has to follow
    // its present value.
    multiJump->maxJumpCount.origin = 2;
    JumpAndWait(2);
    EXPECT_TRUE(multiJump->IsAvailable());
    EXPECT_EQ((std::vector<std::string>{"jump 0"}), events.entries);
}

// Has no SetUp of its own, because the test must pass its options to the first BuildHero;
// MultiJumpTest would already have built a hero with the component.
class NoMultiJumpTest : public HeroTest {};

TEST_F(NoMultiJumpTest, WithoutAMultiJumpThePackagesJumpInputJumps) {
    Options options;
    options.multiJump = false;
    BuildHero(options);
    Run(10);
    EXPECT_FALSE(static_cast<gvThirdPersonInput*>(input)->HasMultiJump());
    const float start = HeroPosition().y;
    Tap("Space");
    Run(30);
    // Measured after 30 frames, 0.6 s, and not at the peak, so the hero must still be well off the
    // floor at that moment.
    EXPECT_GT(HeroPosition().y, start + 0.5f);
}

}  // namespace
}  // namespace varn::test
