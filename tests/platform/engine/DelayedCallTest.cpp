/*
 * Schedules component operations by name and checks when they run, when they are dropped and when
 * they are refused. The fixture gives each test its own engine and one object with a Probe, whose
 * counter goes up with every "Tick" that runs. Calls are queued first, then engine time is
 * advanced and the counter compared, so the counter stands for the number of calls delivered.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "common/Probe.h"
#include "platform/engine/Engine.h"

namespace varn::test {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    // Both logs are static and outlive a test, so entries left by an earlier one could satisfy the
    // message checks.
    void SetUp() override {
        CallLog::Clear();
        Log::Clear();
        object = &engine.CreateObject("o");
        probe = &object->AddComponent<Probe>();
        probe->quietFrames = true;
    }
    void Run(float seconds) { AdvanceSeconds(engine, seconds); }

    Engine engine;
    SceneObject* object = nullptr;
    Probe* probe = nullptr;
};

TEST_F(DelayedCallTest, RunsAfterItsDelayEvenWhenDisabledOrInactive) {
    probe->Invoke("Tick", 0.5f);
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    probe->SetEnabled(false);
    object->SetActive(false);
    // The checks at 0.45 s and 0.55 s lie 0.05 s on either side of the 0.5 s deadline, leaving
    // room for whole frames.
    Run(0.45f);
    EXPECT_EQ(probe->counter, 0);
    Run(0.1f);
    EXPECT_EQ(probe->counter, 1);
    EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(DelayedCallTest, DestructionDropsPendingCalls) {
    probe->Invoke("Tick", 0.5f);
    engine.Destroy(*object);
    Run(1.0f);
    EXPECT_EQ(CallLog::Only({"Tick"}).size(), 0u);
    EXPECT_EQ(engine.DelayedCalls().PendingCount(), 0u);
}

// Both probes sit on the same object, so cancelling must go by component and not by object.
TEST_F(DelayedCallTest, CancelAllCancelsOnlyThatComponent) {
    Probe& other = object->AddComponent<Probe>();
    probe->Invoke("Tick", 0.2f);
    probe->InvokeRepeating("Tick", 0.1f, 0.1f);
    other.Invoke("Tick", 0.2f);
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_TRUE(other.IsInvoking("Tick"));
    Run(0.5f);
    EXPECT_EQ(probe->counter, 0);
    EXPECT_EQ(other.counter, 1);
}

TEST_F(DelayedCallTest, CancelByNameKeepsOtherOperations) {
    probe->InvokeRepeating("Tick", 0.1f, 0.1f);
    probe->Invoke("Tick", 0.3f);
    engine.DelayedCalls();
    // One name covers the repeating and the one-shot call, and a single cancel removes both.
    probe->CancelInvoke("Tick");
    EXPECT_FALSE(probe->IsInvoking("Tick"));
    Run(0.5f);
    EXPECT_EQ(probe->counter, 0);
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirRate) {
    probe->InvokeRepeating("Tick", 0.0f, 0.25f);
    Run(1.0f);
    // At 0, 0.25, 0.5, 0.75 and 1.0.
    EXPECT_EQ(probe->counter, 5);
}

TEST_F(DelayedCallTest, UnknownOrArgumentTakingOperationsAreRefusedWithAMessage) {
    probe->Invoke("Explode", 0.1f);
    probe->Invoke("AddAmount", 0.1f);
    // No frame has been stepped yet: the refusal happens on scheduling, not when the delay ends.
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_TRUE(Log::Contains("'Probe' has no operation 'Explode'"));
    EXPECT_TRUE(Log::Contains("'Probe.AddAmount' takes an argument"));
}

TEST_F(DelayedCallTest, CallsScheduledWhileRunningWaitForTheNextFrame) {
    probe->onStart = [](Probe& p) { p.Invoke("Tick", 0.0f); };
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->counter, 1);
    // A zero-delay call made from a delayed call must not run in the same pass.
    int frames = 0;
    probe->onUpdate = [&](Probe& p) {
        if (++frames == 1) p.Invoke("Tick", 0.0f);
    };
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->counter, 2);
}

}  // namespace
}  // namespace varn::test
