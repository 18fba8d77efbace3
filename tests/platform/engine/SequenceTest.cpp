/*
 * Tests sequences, coroutines that a component starts and the engine resumes when their wait is
 * due. Runner's sequences record how far they got in a list of steps or a counter, and the tests
 * advance the engine by whole frames and compare that record. They cover when each kind of wait
 * ends and what stops a sequence: its own end, an explicit stop, deactivation of the object or a
 * parent, or destruction. Disabling the component alone does not stop it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/Advance.h"
#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace varn::test {
namespace {

class Runner : public Probe {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // Uses the wait kinds one after another and leaves a mark after each, so the last entry in
    // steps tells which wait is still pending.
    Sequence Steps() {
        steps.push_back("begin");
        co_await WaitSeconds(0.5f);
        steps.push_back("after 0.5s");
        co_await WaitFrame();
        steps.push_back("next frame");
        // The condition captures this, so it reads the runner's current flag each time it is
        // asked.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
        co_await WaitEndOfFrame();
        steps.push_back("end of frame");
    }
    Sequence DeactivateSelf() {
        steps.push_back("one");
        co_await WaitFrame();
        steps.push_back("two");
        // Deactivation ends the sequence, but the running step still goes on to its next co_await.
        // "still two" is therefore recorded and "three" is not.
        Object().SetActive(false);
        steps.push_back("still two");
        co_await WaitFrame();
        steps.push_back("three");
    }
    // Two sequences share one flag through a shared_ptr. The condition holds its own copy of the
    // pointer, so the flag lives as long as something still reads or writes it.
    Sequence SharedCondition() {
        auto gate = std::make_shared<bool>(false);
        auto open = [gate] { return *gate; };
        auto opener = gate;
        StartSequence(OpenLater(opener));
        co_await WaitUntil(open);
        steps.push_back("opened");
    }
    // The pointer is taken by value, so the coroutine keeps its own share of the flag across the
    // wait.
    Sequence OpenLater(std::shared_ptr<bool> gate) {
        co_await WaitFrame();
        *gate = true;
    }
    // Runs without end and counts after the wait, so starting it adds nothing and each frame it
    // lives through adds one.
    Sequence Ticker() {
        for (;;) {
            co_await WaitFrame();
            ++counter;
        }
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        object = &engine.CreateObject("o");
        runner = &object->AddComponent<Runner>();
        runner->quietFrames = true;
    }
    void Frames(int n) { AdvanceFrames(engine, n); }
    Engine engine;
    SceneObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, EachWaitResumesWhenItIsDue) {
    // Starting runs the sequence at once up to its first wait, which is why "begin" is there
    // before any frame.
    SequenceId id = runner->StartSequence(runner->Steps());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
    // The half second is due on frame 30: 29 frames at 60 a second make only about 0.483 s.
    Frames(29);
    EXPECT_EQ(runner->steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner->steps.back(), "after 0.5s");
    Frames(1);
    EXPECT_EQ(runner->steps.back(), "next frame");
    Frames(5);
    EXPECT_EQ(runner->steps.back(), "next frame");
    runner->flag = true;
    Frames(1);
    // The condition and the end-of-frame wait both pass within that frame.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "after 0.5s", "next frame", "flag", "end of frame"}));
    EXPECT_FALSE(runner->IsSequenceRunning(id));
}

TEST_F(SequenceTest, DisablingDoesNotStopButDeactivatingDoes) {
    SequenceId id = runner->StartSequence(runner->Ticker());
    Frames(3);
    EXPECT_EQ(runner->counter, 3);
    runner->SetEnabled(false);
    // The disabled component still counts 4 and 5, since its object is active.
    Frames(2);
    EXPECT_EQ(runner->counter, 5);
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(runner->counter, 5);
    EXPECT_FALSE(runner->IsSequenceRunning(id));
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(runner->counter, 5) << "a stopped sequence stays stopped";
}

TEST_F(SequenceTest, ParentDeactivationStopsChildSequences) {
    SceneObject& parent = engine.CreateObject("parent");
    object->SetParent(&parent);
    runner->StartSequence(runner->Ticker());
    Frames(1);
    // Only the parent is switched off; the runner's sequence stops because its object is no longer
    // active in the hierarchy.
    parent.SetActive(false);
    Frames(3);
    EXPECT_EQ(runner->counter, 1);
}

TEST_F(SequenceTest, AStepThatDeactivatesItsObjectFinishesThatStepOnly) {
    runner->StartSequence(runner->DeactivateSelf());
    Frames(4);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"one", "two", "still two"}));
    EXPECT_EQ(engine.Sequences().Count(), 0u);
}

TEST_F(SequenceTest, DestructionAndExplicitStopEndSequences) {
    SequenceId first = runner->StartSequence(runner->Ticker());
    SequenceId second = runner->StartSequence(runner->Ticker());
    Frames(1);
    runner->StopSequence(first);
    Frames(1);
    // Both tickers count in the first frame and only the second one in the next: 2 + 1 = 3.
    EXPECT_EQ(runner->counter, 3);
    EXPECT_TRUE(runner->IsSequenceRunning(second));
    engine.Destroy(*object);
    // The destroyed object's sequences are checked after a frame has passed.
    Frames(1);
    EXPECT_EQ(engine.Sequences().Count(), 0u);
}

TEST_F(SequenceTest, ANamedConditionMayCaptureSharedState) {
    runner->StartSequence(runner->SharedCondition());
    // Three frames leave room for the opener's one-frame wait and for the condition to be asked
    // again.
    Frames(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(engine.Sequences().Count(), 0u);
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    object->SetActive(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(runner->StartSequence(runner->Ticker()), 0u);
    EXPECT_TRUE(Log::Contains("could not start: object 'o' is not active"));
}

TEST_F(SequenceTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    struct Waiter : Probe {
        bool game = false, real = false;
        Sequence Game() {
            co_await WaitSeconds(0.1f);
            game = true;
        }
        Sequence Real() {
            co_await WaitRealSeconds(0.1f);
            real = true;
        }
    };
    Waiter& waiter = object->AddComponent<Waiter>();
    waiter.StartSequence(waiter.Game());
    waiter.StartSequence(waiter.Real());
    engine.SetTimeScale(0.0f);
    // 30 frames are half a second of real time, well past the 0.1 s wait, while game time stands
    // still.
    Frames(30);
    EXPECT_FALSE(waiter.game);
    EXPECT_TRUE(waiter.real);
    engine.SetTimeScale(1.0f);
    // 0.1 s takes six frames; the seventh allows for rounding in the summed frame times.
    Frames(7);
    EXPECT_TRUE(waiter.game);
}

}  // namespace
}  // namespace varn::test
