/*
 * Pins down which callbacks state machine behaviours receive, in what order, and what happens when
 * a callback changes the animator that is calling it. The behaviours write into the shared
 * BehaviourLog or into their own fields; the tests step frames and compare the result with an
 * exact sequence. A behaviour can sit on a state or on a sub-state-machine, and in the latter case
 * it also hears the states inside. GetBehaviour reaches the live instance, which lets a test plant
 * an action in it before the first frame runs.
 */
#include "AnimationTestSupport.h"

namespace varn::test {
namespace {

class AnimatorBehaviourTest : public AnimatorFixture {};

// Ground -> Air.Jump -> Air.Fall -> Ground, with a recorder on the sub-state-machine
// "Air" and on each state.
std::shared_ptr<const AnimatorController> AirMachine() {
    // Behaviour attaches to whatever was declared just before it, so the recorder labelled "Air"
    // belongs to the sub-machine and not to "Air.Fall". Transitions may name a state by its last
    // part alone: "Jump" finds "Air.Jump".
    return AnimatorControllerBuilder("Air")
        .Trigger("jump")
        .Trigger("fall")
        .Trigger("land")
        .State("Ground")
        .Behaviour(Recorder("Ground"))
        .State("Air.Jump")
        .Behaviour(Recorder("Jump"))
        .State("Air.Fall")
        .Behaviour(Recorder("Fall"))
        .SubMachine("Air")
        .Behaviour(Recorder("Air"))
        .Transition("Ground", "Jump")
        .If("jump")
        .Transition("Jump", "Fall")
        .If("fall")
        .Transition("Fall", "Ground")
        .If("land")
        .Build();
}

TEST_F(AnimatorBehaviourTest, SubStateMachineHearsItsEntryExitAndItsStates) {
    Use(AirMachine());
    Frames(1);
    // The first frame only enters Ground. Clearing its entries leaves the next comparison with the
    // jump alone.
    BehaviourLog().clear();
    animator->SetTrigger("jump");
    Frames(1);
    // The transition has no duration, so entering, leaving and the first update fall in one frame.
    // The new state is entered before the old one is left, and the machine's behaviour is called
    // ahead of the state's own.
    EXPECT_EQ(BehaviourLog(),
              Strings({"Air:MachineEnter", "Air:Enter", "Jump:Enter", "Ground:Exit", "Air:Update", "Jump:Update"}));
    BehaviourLog().clear();
    animator->SetTrigger("fall");
    Frames(1);
    // Inside the machine: no machine callbacks, but the machine hears both states.
    EXPECT_EQ(BehaviourLog(),
              Strings({"Air:Enter", "Fall:Enter", "Air:Exit", "Jump:Exit", "Air:Update", "Fall:Update"}));
    BehaviourLog().clear();
    animator->SetTrigger("land");
    Frames(1);
    // Leaving the machine is announced first, before Ground is entered, while the machine's
    // behaviour still hears the exit of Fall afterwards.
    EXPECT_EQ(BehaviourLog(), Strings({"Air:MachineExit", "Ground:Enter", "Air:Exit", "Fall:Exit", "Ground:Update"}));
}

// Keeps the last hashes it was given. Placed on a sub-machine, it receives the machine's own hash
// in one callback and that of the entered state in the other.
class MachineHashProbe : public StateMachineBehaviour {
public:
    void OnStateMachineEnter(Animator&, int hash) override { entered = hash; }
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override { statePath = state.fullPathHash; }
    int entered = 0;
    int statePath = 0;
};

TEST_F(AnimatorBehaviourTest, PathHashesNameTheLayerAndEveryMachine) {
    Use(AnimatorControllerBuilder("Deep")
            .Layer("Body")
            .State("Idle")
            .State("Moves.Rope.Swing")
            .SubMachine("Moves.Rope")
            .Behaviour<MachineHashProbe>()
            .Build());
    // Idle is entered first, so that Play crosses into the nested machine from outside and the
    // machine callback is due.
    Frames(1);
    animator->Play("Swing");
    Frames(1);
    auto* probe = animator->GetBehaviour<MachineHashProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->entered, Animator::StringToHash("Body.Moves.Rope"));
    EXPECT_EQ(probe->statePath, Animator::StringToHash("Body.Moves.Rope.Swing"));
    // IsName accepts the full path with the layer in front as well as the bare state name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Body.Moves.Rope.Swing"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Writes which form of each callback arrived, to show both come and in which order.
class TwoFormBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { BehaviourLog().push_back("Enter"); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController& controller) override {
        BehaviourLog().push_back("Enter+" + controller.Name());
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { BehaviourLog().push_back("Exit"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController& controller) override {
        BehaviourLog().push_back("Exit+" + controller.Name());
    }
};

TEST_F(AnimatorBehaviourTest, EachCallbackComesWithoutThenWithTheController) {
    Use(AnimatorControllerBuilder("Forms")
            .State("A")
            .Behaviour<TwoFormBehaviour>()
            .Behaviour(Recorder("second"))
            .State("B")
            .Build());
    Frames(1);
    animator->Play("B");
    Frames(1);
    // Both forms reach one behaviour before the next behaviour is called, so "second:Enter"
    // follows "Enter+Forms". B carries no behaviours and adds nothing to the log.
    EXPECT_EQ(BehaviourLog(),
              Strings({"Enter", "Enter+Forms", "second:Enter", "second:Update", "Exit", "Exit+Forms", "second:Exit"}));
}

class CountingBehaviour : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;
};

TEST_F(AnimatorBehaviourTest, EveryAnimatorHasItsOwnBehaviourInstances) {
    auto controller = AnimatorControllerBuilder("Shared").State("Idle").Behaviour<CountingBehaviour>().Build();
    Use(controller);
    Animator& other = engine.CreateObject("Other").AddComponent<Animator>();
    // Two animators share one controller object, but the behaviours are made per animator. The
    // counts differ because only the other animator stops after 3 frames: 3 + 2 = 5 against 3.
    other.SetController(controller);
    Frames(3);
    other.SetEnabled(false);
    Frames(2);
    auto* mine = animator->GetBehaviour<CountingBehaviour>();
    auto* theirs = other.GetBehaviour<CountingBehaviour>();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->updates, 5);
    EXPECT_EQ(theirs->updates, 3);
    std::vector<CountingBehaviour*> all;
    animator->GetBehaviours(all);
    EXPECT_EQ(all.size(), 1u);
}

// A behaviour that runs an action on entering its state.
class ActionBehaviour : public StateMachineBehaviour {
public:
    std::function<void(Animator&)> onEnter;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        // Written before the action runs, so the entry is there even when the action ends the
        // step.
        BehaviourLog().push_back("Act:Enter");
        if (onEnter) onEnter(animator);
    }
};

TEST_F(AnimatorBehaviourTest, DeactivatingTheObjectFromACallbackEndsTheStep) {
    Use(AnimatorControllerBuilder("Stop")
            .Layer("Base Layer")
            .State("Idle")
            .Behaviour<ActionBehaviour>()
            .Behaviour(Recorder("after"))
            .Layer("Second")
            .State("Other")
            .Behaviour(Recorder("second"))
            .Build());
    animator->GetBehaviour<ActionBehaviour>()->onEnter = [this](Animator&) { hero->SetActive(false); };
    Frames(2);
    // Nothing after the callback ran: not the next behaviour, not the next layer.
    EXPECT_EQ(BehaviourLog(), Strings({"Act:Enter"}));
    // Deactivation reset the animator; it starts over once active again.
    animator->GetBehaviour<ActionBehaviour>()->onEnter = nullptr;
    // The action had to be removed before reactivating, or entering Idle would switch the object
    // off again. With it gone, the base layer finishes its enter and update before the second
    // layer starts.
    BehaviourLog().clear();
    hero->SetActive(true);
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Act:Enter", "after:Enter", "after:Update", "second:Enter", "second:Update"}));
}

TEST_F(AnimatorBehaviourTest, ControllerReplacedFromItsOwnCallbackSwitchesAfterTheStep) {
    auto next = AnimatorControllerBuilder("Next").State("Fresh").Behaviour(Recorder("Fresh")).Build();
    Use(AnimatorControllerBuilder("First")
            .State("Old")
            .Behaviour<ActionBehaviour>()
            .Behaviour(Recorder("Old"))
            .Build());
    // The lambda holds its own shared pointer to the next controller, so the controller stays
    // alive until the callback hands it over.
    animator->GetBehaviour<ActionBehaviour>()->onEnter = [next](Animator& a) { a.SetController(next); };
    Frames(1);
    // The rest of the old controller's step is dropped: the recorder on Old hears no enter, update
    // or exit. The new controller is already reported after this frame, but its state is entered
    // in the following one.
    EXPECT_EQ(BehaviourLog(), Strings({"Act:Enter"}));
    EXPECT_EQ(animator->Controller(), next);
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Act:Enter", "Fresh:Enter", "Fresh:Update"}));
}

TEST_F(AnimatorBehaviourTest, PlayFromACallbackWaitsForTheNextStep) {
    Use(AnimatorControllerBuilder("Chain")
            .State("A")
            .Behaviour<ActionBehaviour>()
            .State("B")
            .Behaviour(Recorder("B"))
            .Build());
    animator->GetBehaviour<ActionBehaviour>()->onEnter = [](Animator& a) { a.Play("B"); };
    Frames(1);
    // The request made while A is being entered leaves A current for the whole of this frame. B is
    // entered and updated in the next.
    EXPECT_EQ(animator->CurrentStateName(), "A");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_EQ(BehaviourLog(), Strings({"Act:Enter", "B:Enter", "B:Update"}));
}

}  // namespace
}  // namespace varn::test
