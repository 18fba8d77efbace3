/*
 * Checks what AnimatorControllerBuilder makes of correct and of mistaken descriptions. One test
 * reads back the layers, states, paths, hashes and parameters of a built controller. A table of
 * mistakes then runs through a single parameterised test, which expects a log message and a
 * controller that can still be used. The last tests play a repaired controller and an empty one in
 * a real engine, to show that the result of Build also holds up at run time.
 */
#include <functional>

#include "AnimationTestSupport.h"
#include "common/Advance.h"

namespace varn::test {
namespace {

TEST(AnimatorControllerBuilderTest, BuildsLayersStatesPathsAndParameters) {
    // Calls such as Tag, DefaultState and IKPass refine what was declared before them, so their
    // order matters. States declared before any Layer call go into a layer named "Base Layer",
    // which is why two layers come out of one Layer call.
    auto controller = AnimatorControllerBuilder("Hero")
                          .Int("GrapplingRopeState")
                          .Bool("IsGrounded", true)
                          .Float("speed", 0.25f)
                          .Trigger("Jump")
                          .State("Idle", 2.0f, true)
                          .Tag("Calm")
                          .State("Grappling.GrapplingRopeMove", 0.8f, true)
                          .DefaultState("GrapplingRopeMove")
                          .Layer("Arms", 0.3f)
                          .IKPass()
                          .State("Empty")
                          .Build();
    ASSERT_EQ(controller->LayerCount(), 2);
    const AnimatorControllerLayer& base = controller->Layers()[0];
    EXPECT_EQ(base.name, "Base Layer");
    // Indices follow declaration order from 0. Idle is 0 and GrapplingRopeMove is 1, so
    // DefaultState has moved the default away from the first state.
    EXPECT_EQ(base.defaultState, 1);
    EXPECT_FALSE(base.ikPass);
    const AnimatorState& move = base.states[1];
    EXPECT_EQ(move.fullPath, "Base Layer.Grappling.GrapplingRopeMove");
    EXPECT_EQ(move.fullPathHash, AnimatorHash("Base Layer.Grappling.GrapplingRopeMove"));
    EXPECT_EQ(move.shortNameHash, AnimatorHash("GrapplingRopeMove"));
    // A state refers to its machine by index into the layer's machine list, and the dotted prefix
    // of the state name is enough to create that machine.
    EXPECT_EQ(base.machines[static_cast<std::size_t>(move.machine)].path, "Base Layer.Grappling");
    EXPECT_EQ(base.states[0].tagHash, AnimatorHash("Calm"));
    // The lookup also accepts the path without the layer name, besides the full path and short
    // name whose hashes are stored in the state.
    EXPECT_EQ(controller->FindState(0, AnimatorHash("Grappling.GrapplingRopeMove")), 1);
    EXPECT_EQ(controller->Layers()[1].defaultWeight, 0.3f);
    EXPECT_TRUE(controller->Layers()[1].ikPass);
    ASSERT_EQ(controller->Parameters().size(), 4u);
    EXPECT_TRUE(controller->Parameters()[1].defaultBool);
    EXPECT_EQ(controller->FindParameter(AnimatorHash("Jump")), 3);
}

// One row of the table: the test's name suffix, the faulty builder call, a part of the expected
// log message, and the number of transitions the first layer should have afterwards.
struct BuilderMistake {
    const char* name;
    std::function<void(AnimatorControllerBuilder&)> write;
    const char* message;
    std::size_t transitionsLeft;
};

class BuilderMistakeTest : public ::testing::TestWithParam<BuilderMistake> {};

TEST_P(BuilderMistakeTest, IsLoggedAndLeftOutOrRepaired) {
    // The log is shared, so a message left by an earlier row could otherwise satisfy the check.
    Log::Clear();
    AnimatorControllerBuilder builder("Hero");
    // Every row starts from these names: "flag" and "speed" give conditions of the right or wrong
    // type, Idle and Run give valid ends for a transition.
    builder.Bool("flag").Float("speed").State("Idle").State("Run");
    GetParam().write(builder);
    auto controller = builder.Build();
    // Only a part of some logged line has to match. On failure the first logged line is printed,
    // or a note that there was none.
    EXPECT_TRUE(Log::Contains(GetParam().message)) << (Log::Lines().empty() ? "nothing logged" : Log::Lines()[0].text);
    EXPECT_EQ(controller->Layers()[0].transitions.size(), GetParam().transitionsLeft);
}

// A transition that cannot work is left out, giving 0, while a bad duration is replaced and the
// transition stays, giving 1. In the rows that declare no transition, 0 only says that none
// appeared. The last lambda turns each row's name into the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BuilderMistakeTest,
    ::testing::Values(
        BuilderMistake{"UnknownState", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Fly").If("flag"); },
                       "AnimatorController 'Hero': layer 'Base Layer', transition 'Idle' -> 'Fly': "
                       "no such state 'Fly'; left out",
                       0},
        BuilderMistake{"UnknownParameter",
                       [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Run").If("IsFlying"); },
                       "transition 'Idle' -> 'Run': unknown parameter 'IsFlying'; left out", 0},
        BuilderMistake{"BoolModeOnFloat", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Run").If("speed"); },
                       "condition If does not fit the float parameter 'speed'; left out", 0},
        BuilderMistake{"NumberModeOnBool",
                       [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Run").Greater("flag", 0.5f); },
                       "condition Greater does not fit the bool parameter 'flag'; left out", 0},
        BuilderMistake{"NothingToWaitFor", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Run"); },
                       "transition 'Idle' -> 'Run': has neither conditions nor an exit time; left out", 0},
        BuilderMistake{"NegativeDuration",
                       [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Run").If("flag").Duration(-1.0f); },
                       "duration must be 0 or more, not -1.000000; using 0", 1},
        BuilderMistake{"ZeroLength", [](AnimatorControllerBuilder& b) { b.State("Blink", 0.0f, false); },
                       "layer 'Base Layer', state 'Blink': length must be above 0 seconds, not 0.000000; using 1", 0},
        BuilderMistake{"EventOutOfRange", [](AnimatorControllerBuilder& b) { b.State("Run").Event(1.5f, "Step"); },
                       "state 'Run': event 'Step' at 1.500000 needs an operation name and a time from 0 to 1; left out",
                       0},
        BuilderMistake{"DuplicateParameter", [](AnimatorControllerBuilder& b) { b.Int("flag"); },
                       "parameter 'flag' is declared twice; the first declaration stays", 0},
        BuilderMistake{"RefinementWithoutSubject", [](AnimatorControllerBuilder& b) { b.Layer("Arms").ExitTime(0.5f); },
                       "ExitTime needs a transition declared before it", 0},
        BuilderMistake{"UnknownDefault", [](AnimatorControllerBuilder& b) { b.DefaultState("Sleep"); },
                       "default state 'Sleep' does not exist; the first state is the default", 0}),
    [](const ::testing::TestParamInfo<BuilderMistake>& info) { return std::string(info.param.name); });

TEST(AnimatorControllerBuilderTest, RepairedStatesStillPlay) {
    Engine engine;
    Log::Clear();
    Animator& animator = engine.CreateObject("o").AddComponent<Animator>();
    animator.SetController(AnimatorControllerBuilder("Broken").State("Odd", -2.0f, true).Build());
    // The first frame enters the state at 0 and the other 30 add half a second. Against the
    // repaired length of 1 that is 0.5; the tolerance covers the rounding of 30 added float steps.
    AdvanceFrames(engine, 31);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

TEST(AnimatorControllerBuilderTest, EmptyControllerPlaysNothingQuietly) {
    Engine engine;
    Log::Clear();
    Animator& animator = engine.CreateObject("o").AddComponent<Animator>();
    // The layer exists but has no states, so there is no default state to enter. The step must
    // cope with that and log nothing.
    animator.SetController(AnimatorControllerBuilder("Empty").Layer("Base Layer").Build());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace varn::test
