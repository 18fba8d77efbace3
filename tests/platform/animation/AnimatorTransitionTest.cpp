/*
 * Drives small controllers through fixed 1/60 s steps and checks when transitions start, how long
 * they last and in which order the behaviour callbacks arrive. A test builds a controller, hands
 * it to the fixture with Use, steps once to enter the first state, then changes parameters or
 * requests a state and steps again. Recorders and the phase behaviour write to one shared log,
 * whose exact sequence is compared. Step counts follow one pattern: the step that enters a state
 * or starts a fade leaves it at its starting time, and progress begins on the step after.
 */
#include <cmath>

#include "AnimationTestSupport.h"

namespace varn::test {
namespace {

class AnimatorTransitionTest : public AnimatorFixture {};

// Two looping states with recorders and a quarter-second fixed transition each way.
std::shared_ptr<const AnimatorController> TwoStates() {
    // Calls such as Behaviour, If and FixedDuration apply to the state or transition declared just
    // before them, so their order matters. One bool drives both directions: true leads from A to
    // B, false leads back.
    return AnimatorControllerBuilder("TwoStates")
        .Bool("go")
        .State("A", 1.0f, true)
        .Behaviour(Recorder("A"))
        .State("B", 1.0f, true)
        .Behaviour(Recorder("B"))
        .Transition("A", "B")
        .If("go")
        .FixedDuration(0.25f)
        .Transition("B", "A")
        .IfNot("go")
        .FixedDuration(0.25f)
        .Build();
}

TEST_F(AnimatorTransitionTest, CallbackOrderThroughAQuarterSecondFixedTransition) {
    Use(TwoStates());
    // The step that enters a state also updates it, so two steps give one Enter and two Updates.
    EXPECT_EQ(LogOfFrames(2), Strings({"A:Enter", "A:Update", "A:Update"}));

    animator->SetBool("go", true);
    // 0.25 s is 15 frames: the transition starts, blends for 14 more frames and ends on
    // the 15th step after it.
    std::vector<std::string> expected = {"B:Enter", "A:Update", "B:Update"};
    for (int frame = 0; frame < 14; ++frame) {
        expected.push_back("A:Update");
        expected.push_back("B:Update");
    }
    // A gets no Update on the step where it exits. The 17 steps are 1 that starts the fade, 14
    // that blend, 1 that ends it and 1 in B alone.
    expected.insert(expected.end(), {"A:Exit", "B:Update", "B:Update"});
    EXPECT_EQ(LogOfFrames(17), expected);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTransitionTest, LayerReportsBothStatesWhileTheTransitionRuns) {
    Use(TwoStates());
    Frames(1);
    animator->SetBool("go", true);
    // The first of these 8 steps starts the fade at 0 and the other 7 advance it, so it stands at
    // 7 of 15 frames.
    Frames(8);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
    // IsName accepts the bare state name as well as the path with the layer in front, while
    // fullPathHash is the hash of the longer form.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.B"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base Layer.B"));
    EXPECT_EQ(animator->NextStateName(), "B");
    AnimatorTransitionInfo transition = animator->GetAnimatorTransitionInfo(0);
    EXPECT_TRUE(transition.fixedDuration);
    EXPECT_NEAR(transition.normalizedTime, 7.0f / 15.0f, 1e-4f);
    // Eight more steps reach 15 of 15, which ends the fade. From then on there is no next state,
    // and its hash reads 0 and its name is empty.
    Frames(8);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_EQ(animator->NextStateName(), "");
}

// The phases a scene-linked state behaviour derives from the layer's transition state,
// which only come out right if IsInTransition and the next state are honest inside
// the callbacks.
class PhaseBehaviour : public StateMachineBehaviour {
public:
    // The flags outlive a single visit to the state, so entering clears the "settled" mark left by
    // the previous one.
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) override {
        firstFrame_ = false;
        Write("Enter");
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer,
                       const AnimatorController&) override {
        bool inTransition = animator.IsInTransition(layer);
        // Being the next state means the layer is still fading in. On the way out the next state
        // is Idle, so this stays silent.
        if (inTransition && animator.GetNextAnimatorStateInfo(layer).fullPathHash == state.fullPathHash) {
            Write("TransitionTo");
        }
        // This has to come before the PostEnter block, which sets firstFrame_. The other way
        // round, the first settled frame would log both PostEnter and Steady.
        if (!inTransition && firstFrame_) Write("Steady");
        // lastFrame_ limits PreExit to one entry per visit, and firstFrame_ keeps it from
        // appearing during the fade in.
        if (inTransition && !lastFrame_ && firstFrame_) {
            lastFrame_ = true;
            Write("PreExit");
        }
        if (!inTransition && !firstFrame_) {
            firstFrame_ = true;
            Write("PostEnter");
        }
        // Being the current state during a fade means the layer is leaving it. This also runs on
        // the PreExit frame, so both are logged there.
        if (inTransition && animator.GetCurrentAnimatorStateInfo(layer).fullPathHash == state.fullPathHash) {
            Write("TransitionFrom");
        }
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) override {
        lastFrame_ = false;
        Write("Exit");
    }

private:
    static void Write(const char* phase) { BehaviourLog().push_back(phase); }
    // Despite its name, this is true from the first update after the fade in has ended until the
    // next entry.
    bool firstFrame_ = false;
    // True from the first update of the fade out until the state exits.
    bool lastFrame_ = false;
};

TEST_F(AnimatorTransitionTest, SceneLinkedPhasesOfALoopingStateEnteredThroughAQuarterSecond) {
    Use(AnimatorControllerBuilder("Phases")
            .Bool("in")
            .State("Idle", 1.0f, true)
            .State("Swing", 0.5f, true)
            .Behaviour<PhaseBehaviour>()
            .Transition("Idle", "Swing")
            .If("in")
            .FixedDuration(0.25f)
            .Transition("Swing", "Idle")
            .IfNot("in")
            .FixedDuration(0.25f)
            .Build());
    Frames(1);
    animator->SetBool("in", true);
    Frames(25);
    animator->SetBool("in", false);
    Frames(20);
    // Of the 25 steps, 15 fade in, 1 logs PostEnter and 9 are steady. Of the next 20, 15 fade out,
    // the 16th logs Exit and the last 4 are silent because Idle has no behaviour. Folded joins
    // repeated neighbours into one entry with a count.
    EXPECT_EQ(Folded(BehaviourLog()), Strings({"Enter", "TransitionTo x15", "PostEnter", "Steady x9", "PreExit",
                                               "TransitionFrom x15", "Exit"}));
}

// A single float carries the value for all four parameter types: ints are cast from it, and bools
// and triggers test it against zero. The threshold is 0 in the bool and trigger rows.
struct ConditionCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;  // bools and triggers: non-zero is set
    bool fires;
};

class ConditionTest : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TransitionStartsOnlyWhenTheConditionHolds) {
    const ConditionCase& c = GetParam();
    AnimatorControllerBuilder builder("Conditions");
    switch (c.type) {
        case AnimatorParameterType::Float:
            builder.Float("p");
            break;
        case AnimatorParameterType::Int:
            builder.Int("p");
            break;
        case AnimatorParameterType::Bool:
            // An opposite default makes SetBool a real change. In BoolIfFalse the default is true,
            // so the If condition already holds while the first step enters A; the expected result
            // A shows that this step does not also leave it.
            builder.Bool("p", c.value == 0.0f);
            break;  // default opposite of the value
        case AnimatorParameterType::Trigger:
            builder.Trigger("p");
            break;
    }
    Use(builder.State("A").State("B").Transition("A", "B").When("p", c.mode, c.threshold).Build());
    Frames(1);
    switch (c.type) {
        case AnimatorParameterType::Float:
            animator->SetFloat("p", c.value);
            break;
        case AnimatorParameterType::Int:
            animator->SetInteger("p", static_cast<int>(c.value));
            break;
        case AnimatorParameterType::Bool:
            animator->SetBool("p", c.value != 0.0f);
            break;
        case AnimatorParameterType::Trigger:
            // An unset trigger is tested by leaving it alone, as SetTrigger takes no value.
            if (c.value != 0.0f) animator->SetTrigger("p");
            break;
    }
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), c.fires ? "B" : "A");
    // The message after << is built only on failure. Failure means a matching line was found, so
    // the log has a last line to print.
    EXPECT_FALSE(Log::Contains("Animator")) << Log::Lines().back().text;
}

// Greater and Less are strict: 2 against a threshold of 2 fires neither. Float equality has no
// tolerance: 0.2500001 is about three representable steps above 0.25 and already counts as not
// equal.
INSTANTIATE_TEST_SUITE_P(
    EveryParameterType, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolIfTrue", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        ConditionCase{"BoolIfFalse", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        ConditionCase{"BoolIfNotFalse", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        ConditionCase{"BoolIfNotTrue", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 1, false},
        ConditionCase{"TriggerSet", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, 1, true},
        ConditionCase{"TriggerNotSet", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, 0, false},
        ConditionCase{"IntGreaterAbove", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 3, true},
        ConditionCase{"IntGreaterEqual", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 2, false},
        ConditionCase{"IntLessBelow", AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, 1, true},
        ConditionCase{"IntLessEqual", AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, 2, false},
        ConditionCase{"IntEqualsSame", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        ConditionCase{"IntEqualsOther", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 2, false},
        ConditionCase{"IntNotEqualOther", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 2, true},
        ConditionCase{"IntNotEqualSame", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 3, false},
        ConditionCase{"FloatGreaterAbove", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.51f,
                      true},
        ConditionCase{"FloatGreaterEqual", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.5f,
                      false},
        ConditionCase{"FloatLessBelow", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.49f, true},
        ConditionCase{"FloatLessAbove", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.6f, false},
        ConditionCase{"FloatEqualsExact", AnimatorParameterType::Float, AnimatorConditionMode::Equals, 0.25f, 0.25f,
                      true},
        ConditionCase{"FloatNotEqualNear", AnimatorParameterType::Float, AnimatorConditionMode::NotEqual, 0.25f,
                      0.2500001f, true}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTransitionTest, AllConditionsOfATransitionMustHold) {
    Use(AnimatorControllerBuilder("All")
            .Bool("grounded")
            .Float("speed")
            .State("Idle")
            .State("Run")
            .Transition("Idle", "Run")
            .If("grounded")
            .Greater("speed", 0.1f)
            .Build());
    animator->SetFloat("speed", 1.0f);
    // The speed condition holds from the start, so three steps in Idle show that one condition out
    // of two is not enough.
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("grounded", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorTransitionTest, TriggersAreConsumedByTheTransitionThatTestsThem) {
    Use(AnimatorControllerBuilder("Jump")
            .Trigger("jump")
            .Trigger("land")
            .State("Ground")
            .State("Air")
            .Transition("Ground", "Air")
            .If("jump")
            .Transition("Air", "Ground")
            .If("jump")  // would bounce straight back if the trigger stayed set
            .Build());
    Frames(1);
    animator->SetTrigger("jump");
    animator->SetTrigger("land");  // tested by nothing: stays set
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Air");
    // GetBool reads whether a trigger is set. This shows that taking the transition cleared
    // "jump", while "land" stays set until ResetTrigger is called.
    EXPECT_FALSE(animator->GetBool("jump"));
    EXPECT_TRUE(animator->GetBool("land"));
    animator->ResetTrigger("land");
    EXPECT_FALSE(animator->GetBool("land"));
}

TEST_F(AnimatorTransitionTest, TriggerSetEarlyWaitsForTheStateThatUsesIt) {
    Use(AnimatorControllerBuilder("Wait")
            .Trigger("attack")
            .Bool("ready")
            .State("Stand")
            .State("Ready")
            .State("Attack")
            .Transition("Stand", "Ready")
            .If("ready")
            .Transition("Ready", "Attack")
            .If("attack")
            .Build());
    Frames(1);
    animator->SetTrigger("attack");
    // A trigger does not expire with the step. No transition out of Stand tests "attack", so it is
    // still set five steps later.
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Stand");
    EXPECT_TRUE(animator->GetBool("attack"));
    animator->SetBool("ready", true);
    // Two steps leave one for each transition: Stand to Ready, then Ready to Attack, which uses up
    // the waiting trigger.
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_FALSE(animator->GetBool("attack"));
}

class ExitTimeTest : public AnimatorFixture {
protected:
    // Steps first and checks afterwards, so the result counts from 1 and includes the step that
    // made the change. It gives -1 if the state is not reached within the limit, which keeps a
    // missed transition from looping forever.
    int StepsUntil(const char* name, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (animator->CurrentStateName() == name) return frame;
        }
        return -1;
    }
};

TEST_F(ExitTimeTest, ExitTimeAloneLeavesAtThatFraction) {
    Use(AnimatorControllerBuilder("Exit")
            .State("Shot", 1.0f, false)
            .State("Idle")
            .Transition("Shot", "Idle")
            .ExitTime(0.75f)
            .Build());
    // The first step enters Shot at 0; 45 more steps bring it to 0.75.
    EXPECT_EQ(StepsUntil("Idle"), 46);
}

TEST_F(ExitTimeTest, LoopingStateWithConditionWaitsForTheNextLoop) {
    Use(AnimatorControllerBuilder("Loop")
            .Bool("stop")
            .State("Walk", 1.0f, true)
            .State("Stop")
            .Transition("Walk", "Stop")
            .ExitTime(0.5f)
            .If("stop")
            .Build());
    // One step enters Walk and 36 advance it, and 36/60 is 0.6.
    Frames(37);  // Walk at 0.6: past this loop's exit point
    animator->SetBool("stop", true);
    int frames = StepsUntil("Stop");
    // Leaves when the fraction passes 0.5 again, at normalised time 1.5.
    EXPECT_EQ(frames, 54);
}

TEST_F(ExitTimeTest, StateThatDoesNotLoopLeavesAnyTimeAfterItsExitTime) {
    Use(AnimatorControllerBuilder("Hold")
            .Bool("stop")
            .State("Land", 1.0f, false)
            .State("Stop")
            .Transition("Land", "Stop")
            .ExitTime(0.5f)
            .If("stop")
            .Build());
    // One step enters Land and 90 advance it to 1.5, well past its exit time of 0.5. Without a
    // loop there is no later pass to wait for, so setting the bool is enough to leave on the next
    // step.
    Frames(91);  // normalised time 1.5: the pose holds
    animator->SetBool("stop", true);
    EXPECT_EQ(StepsUntil("Stop"), 1);
}

TEST_F(ExitTimeTest, ExitTimeAboveOneCountsLoops) {
    Use(AnimatorControllerBuilder("Twice")
            .State("Spin", 0.5f, true)
            .State("Done")
            .Transition("Spin", "Done")
            .ExitTime(2.0f)
            .Build());
    // Two loops of half a second.
    EXPECT_EQ(StepsUntil("Done"), 61);
}

class CrossFadeTest : public AnimatorFixture {
protected:
    // The controller has no transitions at all, so a change of state can come only from a request.
    // The step at the end enters Long, giving the fades a source state.
    void SetUp() override {
        AnimatorFixture::SetUp();
        Use(AnimatorControllerBuilder("Fade")
                .State("Long", 2.0f, true)
                .Behaviour(Recorder("Long"))
                .State("Target", 2.0f, true)
                .Behaviour(Recorder("Target"))
                .Build());
        Frames(1);
    }
    // Call this after the step that starts the fade, so that the result equals the fade's length
    // in frames. The cap of 1000 ends the loop if the fade never does.
    int FramesInTransition() {
        int frames = 0;
        while (animator->IsInTransition(0) && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CrossFadeTest, NormalisedDurationIsInLoopsOfTheSourceState) {
    animator->CrossFade("Target", 0.25f);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // The flag tells the units apart: false for CrossFade, whose duration is a fraction of the
    // source state.
    EXPECT_FALSE(animator->GetAnimatorTransitionInfo(0).fixedDuration);
    // A quarter of a 2 s state: 0.5 s, 30 frames.
    EXPECT_EQ(FramesInTransition(), 30);
    EXPECT_EQ(animator->CurrentStateName(), "Target");
}

TEST_F(CrossFadeTest, FixedDurationIsInSeconds) {
    animator->CrossFadeInFixedTime("Target", 0.25f);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(FramesInTransition(), 15);
    EXPECT_EQ(animator->CurrentStateName(), "Target");
}

TEST_F(CrossFadeTest, OffsetsStartTheDestinationPartWay) {
    animator->CrossFade("Target", 0.1f, 0, 0.5f);
    Frames(1);
    // The starting step does not advance the destination, so the offset can be read back exactly.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Play with an explicit time ends the running fade and returns to Long. Without it, the next
    // request would find Target already being faded to and be ignored.
    animator->Play("Long", 0, 0.0f);
    Frames(1);
    animator->CrossFadeInFixedTime("Target", 0.1f, 0, 0.5f);  // half a second into a 2 s state
    Frames(1);
    // The fixed-time offset is given in seconds, and 0.5 s of a 2 s state is 0.25.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(CrossFadeTest, CrossFadeDuringATransitionFinishesItFirst) {
    animator->CrossFadeInFixedTime("Target", 1.0f);
    // Ten steps are well short of the 60 that a 1 s fade takes, so the second request arrives in
    // the middle.
    Frames(10);
    BehaviourLog().clear();
    animator->CrossFadeInFixedTime("Long", 0.5f);
    // Target becomes the current state early, and Long is at the same time the state just left and
    // the one being entered. Updates keep the usual order, source before destination.
    Frames(1);
    // Long leaves at once, then the fade back to it (a new entry of Long) starts.
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Exit", "Long:Enter", "Target:Update", "Long:Update"}));
    EXPECT_EQ(animator->CurrentStateName(), "Target");
    EXPECT_EQ(animator->NextStateName(), "Long");
}

TEST_F(CrossFadeTest, CrossFadeToTheStateAlreadyFadedToIsIgnored) {
    animator->CrossFadeInFixedTime("Target", 0.5f);
    // The 30-frame fade stands at 9/30 here. If the repeated request restarted it, progress would
    // drop to 0 and Target would log another Enter.
    Frames(10);
    float progress = animator->GetAnimatorTransitionInfo(0).normalizedTime;
    BehaviourLog().clear();
    animator->CrossFadeInFixedTime("Target", 0.5f);
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Update", "Target:Update"}));
    EXPECT_GT(animator->GetAnimatorTransitionInfo(0).normalizedTime, progress);
}

TEST_F(CrossFadeTest, ZeroDurationSwitchesInOneStep) {
    BehaviourLog().clear();
    animator->CrossFade("Target", 0.0f);
    Frames(1);
    // As in a timed fade, the destination enters before the source exits. Play does it the other
    // way round.
    EXPECT_EQ(BehaviourLog(), Strings({"Target:Enter", "Long:Exit", "Target:Update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
}

// Inherits the set-up with Long already entered, so requests start from a running state.
class PlayTest : public CrossFadeTest {};

TEST_F(PlayTest, PlayReplacesTheStateOnTheNextStep) {
    Frames(5);
    BehaviourLog().clear();
    animator->Play("Target");
    EXPECT_EQ(animator->CurrentStateName(), "Long");  // requests wait for the animator's step
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Exit", "Target:Enter", "Target:Update"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The step above left Target at 0, so 60 steps play 1 s of its 2 s.
    Frames(60);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(PlayTest, PlayingTheCurrentStateAgainKeepsItUnlessATimeIsGiven) {
    Frames(30);
    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    BehaviourLog().clear();
    // Without a time, a request for the current state changes nothing: no Exit or Enter is logged
    // and the clock runs on.
    animator->Play("Long");
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Update"}));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

    BehaviourLog().clear();
    // An explicit time makes it a restart, with Exit and Enter, even though the state is the same.
    // The entering step then leaves it at exactly 0.25.
    animator->Play("Long", 0, 0.25f);
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Exit", "Long:Enter", "Long:Update"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(PlayTest, PlayDuringATransitionLeavesBothStates) {
    animator->CrossFadeInFixedTime("Target", 1.0f);
    Frames(5);
    BehaviourLog().clear();
    animator->Play("Long", 0, 0.0f);
    Frames(1);
    // The source exits first, then the destination that was still fading in, and only then is the
    // new state entered. Each Enter is thus paired with an Exit even when a fade is cut short.
    EXPECT_EQ(BehaviourLog(), Strings({"Long:Exit", "Target:Exit", "Long:Enter", "Long:Update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(PlayTest, UnknownStatesAndLayersAreReportedOnceAndIgnored) {
    animator->Play("Flying");
    animator->Play("Flying");
    // Target exists, but the controller has one layer, so the request is dropped because of the
    // layer number alone.
    animator->CrossFade("Target", 0.1f, 3);
    Frames(1);
    EXPECT_EQ(Log::Count("Animator on 'Hero': no state 'Flying' in any layer of the controller 'Fade'"), 1u);
    EXPECT_EQ(Log::Count("Animator on 'Hero': no layer 3 (the controller 'Fade' has 1)"), 1u);
    EXPECT_EQ(animator->CurrentStateName(), "Long");
}

TEST_F(PlayTest, PlayFindsStatesByPathAndHashInAnyLayer) {
    Use(AnimatorControllerBuilder("Layers")
            .Layer("Base Layer")
            .State("Idle")
            .State("Air.Jump")
            .Layer("Arms", 0.5f)
            .State("Empty")
            .State("Wave")
            .Build());
    Frames(1);
    animator->Play("Wave");
    // Neither call names a layer, so both are searched for. The two requests end up in different
    // layers and are carried out in the same step.
    animator->Play(Animator::StringToHash("Air.Jump"));
    Frames(1);
    // CurrentStateName gives just the last part of the path, whereas IsName below is matched
    // against the full path with its layer.
    EXPECT_EQ(animator->CurrentStateName(0), "Jump");
    EXPECT_EQ(animator->CurrentStateName(1), "Wave");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Air.Jump"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(animator->GetLayerIndex("Arms"), 1);
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnState) {
    Use(AnimatorControllerBuilder("Any")
            .Bool("dead")
            .Bool("run")
            .State("Idle")
            .Behaviour(Recorder("Idle"))
            .State("Run")
            .Behaviour(Recorder("Run"))
            .State("Dead")
            .Behaviour(Recorder("Dead"))
            .Transition("Idle", "Run")
            .If("run")
            .AnyStateTransition("Dead")
            .If("dead")
            .Build());
    Frames(1);
    animator->SetBool("run", true);
    animator->SetBool("dead", true);
    // Both conditions hold on this step. Dead wins although its transition was declared after the
    // one to Run, because any-state transitions are tested first.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
    BehaviourLog().clear();
    // "dead" is still true, so a transition allowed to target its own state would log Exit and
    // Enter again here. Three plain Updates show that it is skipped.
    Frames(3);
    EXPECT_EQ(BehaviourLog(), Strings({"Dead:Update", "Dead:Update", "Dead:Update"}));
}

}  // namespace
}  // namespace varn::test
