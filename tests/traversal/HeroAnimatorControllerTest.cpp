/*
 * Checks the hero's animator controller in two ways: its structure is read directly for states,
 * parameters and the events of the throw, and a real Animator is stepped through it by the
 * GrapplingRopeState integer. The Animator stands on an object without a rope, so these tests
 * cover the controller alone. State and parameter names, and the order of the throw's events, are
 * what the rope depends on.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "traversal/HeroAnimatorController.h"

namespace varn {
namespace {

// Looks in the first layer and gives nullptr for an unknown name. The result points into the
// controller's own state list, so the caller has to keep the controller alive while using it.
const AnimatorState* FindState(const AnimatorController& controller, const char* name) {
    const AnimatorControllerLayer& layer = controller.Layers()[0];
    const int index = controller.FindState(0, AnimatorHash(name));
    return index >= 0 ? &layer.states[static_cast<std::size_t>(index)] : nullptr;
}

TEST(HeroAnimatorControllerTest, BuildsCleanlyWithTheRopesStatesAndParameter) {
    // The log is shared by the whole process, so an earlier test's message containing "Hero" would
    // fail the check below.
    Log::Clear();
    const auto controller = HeroAnimatorController::Build();
    EXPECT_FALSE(Log::Contains("Hero")) << "the builder reported a mistake";
    const int parameter = controller->FindParameter(AnimatorHash("GrapplingRopeState"));
    // A missing parameter gives a negative index, which the cast below would turn into a huge one,
    // so the test must stop here.
    ASSERT_GE(parameter, 0);
    EXPECT_EQ(AnimatorParameterType::Int, controller->Parameters()[static_cast<std::size_t>(parameter)].type);
    EXPECT_NE(nullptr, FindState(*controller, "GrapplingRopeMove"));
    EXPECT_NE(nullptr, FindState(*controller, "RopeAim"));
    EXPECT_GE(controller->FindParameter(AnimatorHash("IgnoreFalling")), 0);
}

// ReadyToGrappleRope takes its target from the spring rope, and ThrowRope is what puts it there,
// so the order of the two events matters. The second must also come before normalised time 1, the
// end of the state.
TEST(HeroAnimatorControllerTest, TheThrowLetsTheRopeGoBeforeThePullStarts) {
    const auto controller = HeroAnimatorController::Build();
    const AnimatorState* throwState = FindState(*controller, "RopeThrow");
    ASSERT_NE(nullptr, throwState);
    ASSERT_EQ(2u, throwState->events.size());
    EXPECT_EQ("ThrowRope", throwState->events[0].operation);
    EXPECT_EQ("ReadyToGrappleRope", throwState->events[1].operation);
    EXPECT_LT(throwState->events[0].normalizedTime, throwState->events[1].normalizedTime);
    EXPECT_LT(throwState->events[1].normalizedTime, 1.0f);
    EXPECT_FALSE(throwState->loop);  // one throw, one call of each
}

TEST(HeroAnimatorControllerTest, TheRopeStateDrivesTheAnimatorAndZeroBringsItBack) {
    Engine engine;
    auto& animator = engine.CreateObject("Hero").AddComponent<Animator>();
    animator.SetController(HeroAnimatorController::Build());
    engine.Step(0.02f);
    EXPECT_EQ("Free Locomotion", animator.CurrentStateName());
    const struct {
        int value;
        const char* state;
    } steps[] = {{1, "RopeAim"}, {2, "RopeThrow"}, {0, "Free Locomotion"}};
    for (const auto& step : steps) {
        animator.SetInteger("GrapplingRopeState", step.value);
        // 30 frames of 0.02 s give each transition 0.6 s to complete before the current state is
        // read.
        test::AdvanceFrames(engine, 30, 0.02f);
        EXPECT_EQ(step.state, animator.CurrentStateName()) << step.value;
    }
    // The pull's state is entered by name, not through the integer. The fade of 0.1 s takes 5
    // frames, so 10 are enough.
    animator.CrossFadeInFixedTime("GrapplingRopeMove", 0.1f);
    test::AdvanceFrames(engine, 10, 0.02f);
    EXPECT_EQ("GrapplingRopeMove", animator.CurrentStateName());
    animator.SetInteger("GrapplingRopeState", 0);
    test::AdvanceFrames(engine, 30, 0.02f);
    EXPECT_EQ("Free Locomotion", animator.CurrentStateName());
}

}  // namespace
}  // namespace varn
