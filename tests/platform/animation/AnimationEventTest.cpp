/*
 * Checks when an Animator delivers the events placed on its states, and to whom. Each test builds
 * a controller, hands it over through Use, steps frames of 1/60 second and reads the count kept by
 * a Probe on the same object, where "Tick" adds 1 and "AddAmount" adds its argument. The first
 * frame enters the default state at time 0, so after n frames a looping state has played (n - 1) /
 * 60 seconds.
 */
#include "AnimationTestSupport.h"
#include "common/Probe.h"
#include "platform/engine/Reflect.h"

namespace varn::test {
namespace {

// A receiver whose operation switches its object's animator off.
class AnimatorSwitch : public Component {
    VARN_COMPONENT(AnimatorSwitch)
    void SwitchOff() { Object().GetComponent<Animator>()->SetEnabled(false); }
};

class AnimationEventTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        // The log is shared by all tests, so without this the count of "Tick" entries could
        // include those of an earlier test.
        CallLog::Clear();
        probe = &hero->AddComponent<Probe>();
        probe->quietFrames = true;
    }
    Probe* probe = nullptr;
};

TEST_F(AnimationEventTest, EventsFireOncePerLoopAtTheirTimes) {
    // The later event is declared first, so the counts also show that time decides the order, not
    // declaration: 1 after the tick at 0.25, then 1 + 5 = 6 at 0.75.
    Use(AnimatorControllerBuilder("Run")
            .State("Run", 1.0f, true)
            .Event(0.75f, "AddAmount", Value(5))
            .Event(0.25f, "Tick")
            .Build());
    Frames(1);   // entered at 0
    Frames(14);  // 0.2333
    EXPECT_EQ(probe->counter, 0);
    Frames(1);  // 0.25
    EXPECT_EQ(probe->counter, 1);
    Frames(30);  // 0.75
    EXPECT_EQ(probe->counter, 6);
    Frames(74);  // 1.9833: the second loop's two events
    EXPECT_EQ(probe->counter, 12);
    EXPECT_EQ(CallLog::Only({"Tick"}).size(), 2u);
}

TEST_F(AnimationEventTest, StateThatDoesNotLoopFiresItsEventsOnce) {
    // Event times are fractions of the state's length: 0.5 of 0.5 seconds is 0.25 seconds. The 120
    // frames run far past the end, where a looping state would have fired again.
    Use(AnimatorControllerBuilder("Throw").State("Throw", 0.5f, false).Event(0.5f, "Tick").Build());
    Frames(120);
    EXPECT_EQ(probe->counter, 1);
}

TEST_F(AnimationEventTest, EventAtTheEntryTimeFiresOnEntry) {
    Use(AnimatorControllerBuilder("Start")
            .State("Idle")
            .State("Swing", 1.0f, true)
            .Event(0.0f, "Tick")
            .Event(0.5f, "AddAmount", Value(10))
            .Build());
    Frames(1);
    animator->Play("Swing", 0, 0.0f);
    Frames(1);
    EXPECT_EQ(probe->counter, 1);
    // Entering at 0.5 fires the event at exactly 0.5 but not the one at 0.0 that was skipped over,
    // so the count goes from 1 to 11, not 12.
    animator->Play("Swing", 0, 0.5f);
    Frames(1);
    EXPECT_EQ(probe->counter, 11);
}

TEST_F(AnimationEventTest, EveryComponentWithTheOperationHearsTheEvent) {
    Probe& second = hero->AddComponent<Probe>();
    second.quietFrames = true;
    Use(AnimatorControllerBuilder("Both").State("Clap", 1.0f, true).Event(0.1f, "Tick").Build());
    Frames(10);
    EXPECT_EQ(probe->counter, 1);
    EXPECT_EQ(second.counter, 1);
}

TEST_F(AnimationEventTest, EventsDuringATransitionFireForBothStates) {
    Use(AnimatorControllerBuilder("Blend")
            .State("A", 1.0f, true)
            .Event(0.5f, "Tick")
            .State("B", 1.0f, true)
            .Event(0.2f, "AddAmount", Value(100))
            .Build());
    Frames(21);  // A at 0.3333
    animator->CrossFadeInFixedTime("B", 0.5f);
    // A reaches 36/60 = 0.6. The fade lasts 30 frames, so 16 frames leave it unfinished, and the
    // sum 1 + 100 needs one event from each state.
    Frames(16);  // A passes 0.5 and B passes 0.2 while blending
    EXPECT_EQ(probe->counter, 101);
}

TEST_F(AnimationEventTest, MissingReceiversAndWrongArgumentsAreReportedNotFatal) {
    Use(AnimatorControllerBuilder("Bad")
            .State("Loop", 0.25f, true)
            .Event(0.5f, "Explode")
            .Event(0.6f, "AddAmount", Value(std::string("x")))
            .Build());
    Frames(60);  // four loops
    // Both events come round in each of the four loops, yet the missing receiver is logged once,
    // not four times.
    EXPECT_EQ(Log::Count("Animator on 'Hero': animation event 'Explode' of state 'Base Layer.Loop' has no receiver"),
              1u);
    EXPECT_TRUE(Log::Contains("'Probe.AddAmount' takes int, not string"));
    EXPECT_EQ(probe->counter, 0);
}

TEST_F(AnimationEventTest, ReceiverThatDisablesTheAnimatorEndsTheStepThere) {
    hero->AddComponent<AnimatorSwitch>();
    Use(AnimatorControllerBuilder("Off")
            .State("Go", 1.0f, true)
            .Behaviour(Recorder("Go"))
            .Event(0.1f, "SwitchOff")
            .Event(0.1f, "Tick")
            .Build());
    // Six frames reach 5/60 = 0.083, just short of the events at 0.1. Clearing the log then drops
    // the entries from entering and the early updates.
    Frames(6);
    BehaviourLog().clear();
    Frames(2);  // the events fire on the first of these
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(probe->counter, 0);         // the event after the switch did not fire
    EXPECT_TRUE(BehaviourLog().empty());  // nor did the state's update
}

}  // namespace

VARN_REGISTER(AnimatorSwitch, Component) {
    type.Operation("SwitchOff", &AnimatorSwitch::SwitchOff);
}

}  // namespace varn::test
