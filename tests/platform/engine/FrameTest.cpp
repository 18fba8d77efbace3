/*
 * Steps the engine through known frame times and checks how game time, real time, physics steps
 * and waits advance. A table of time scales covers one second of frames, single tests cover the
 * phase order, refused scales and capped frames, and a last table covers the frame on which
 * one-second timers end. Time is read through static calls while each test makes its own engine,
 * so the expected totals count from that engine's first frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Advance.h"
#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace varn::test {
namespace {

// Runs two endless coroutines, one on each clock. Each loop gives up control at its co_await, so
// the counters show how many waits of 0.1 s have ended.
class SequenceProbe : public Probe {
public:
    int gameWaits = 0;
    int realWaits = 0;
    Sequence GameClock() {
        for (;;) {
            co_await WaitSeconds(0.1f);
            ++gameWaits;
        }
    }
    Sequence RealClock() {
        for (;;) {
            co_await WaitRealSeconds(0.1f);
            ++realWaits;
        }
    }
};

struct ScaleCase {
    const char* name;
    float scale;
    int physicsSteps;  // over 60 frames of 1/60 s
    int updates;
    int invokeTicks;  // an InvokeRepeating every 0.1 s of game time
    int gameWaits;
    int realWaits;
};

class FrameScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FrameScaleTest, PhasesFollowTheTimeScale) {
    const ScaleCase& c = GetParam();
    CallLog::Clear();
    Engine engine;
    SceneObject& object = engine.CreateObject("o");
    auto& probe = object.AddComponent<SequenceProbe>();
    probe.label = "P";
    int updates = 0;
    int physics = 0;
    probe.onUpdate = [&](Probe&) { ++updates; };
    probe.onPhysics = [&](Probe&) {
        ++physics;
        // A physics step sees the fixed step length whatever the scale. At half scale 60 frames
        // make 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    };
    probe.InvokeRepeating("Tick", 0.1f, 0.1f);
    probe.StartSequence(probe.GameClock());
    probe.StartSequence(probe.RealClock());
    // Set after scheduling but before the first frame, so the whole second runs at this scale,
    // including waits already queued.
    engine.SetTimeScale(c.scale);
    AdvanceFrames(engine, 60);
    EXPECT_EQ(physics, c.physicsSteps);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(probe.counter, c.invokeTicks);
    EXPECT_EQ(probe.gameWaits, c.gameWaits);
    EXPECT_EQ(probe.realWaits, c.realWaits);
    EXPECT_NEAR(Time::GameTime(), c.scale * 1.0f, 1e-4);
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 60u);
}

// One second of frames: physics at 50 steps per second of game time; game-time waits and
// delayed calls at 10 per second of game time; real-time waits and frames untouched.
INSTANTIATE_TEST_SUITE_P(Scales, FrameScaleTest,
                         ::testing::Values(ScaleCase{"normal", 1.0f, 50, 60, 10, 10, 10},
                                           ScaleCase{"half", 0.5f, 25, 60, 5, 5, 10},
                                           ScaleCase{"frozen", 0.0f, 0, 60, 0, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTest, PhaseOrderWithinOneFrame) {
    CallLog::Clear();
    Engine engine;
    // Holds back the callbacks until EndBuild, so that the label is in place when Create and
    // Enable are logged.
    engine.BeginBuild();
    SceneObject& object = engine.CreateObject("o");
    Probe& probe = object.AddComponent<Probe>();
    probe.label = "P";
    engine.EndBuild();
    probe.Invoke("Tick", 0.0f);
    // A frame of 0.02 s holds exactly one physics step, so P:Physics appears once.
    engine.Step(0.02f);
    EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{"P:Create", "P:Enable", "P:Start", "P:Physics", "P:Update",
                                                            "P:Tick", "P:Late"}));
}

TEST(FrameTest, NegativeOrInvalidTimeScaleIsRefused) {
    Engine engine;
    engine.SetTimeScale(0.5f);
    engine.SetTimeScale(-1.0f);
    // The refused value leaves the last accepted scale in force; it is not clamped to zero.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_TRUE(Log::Contains("time scale must be"));
}

TEST(FrameTest, LongFramesAreCappedForGameTimeButNotRealTime) {
    Engine engine;
    engine.Step(5.0f);
    // One frame adds at most a third of a second to game time, however long it lasted.
    EXPECT_NEAR(Time::GameTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 5.0f, 1e-6);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

class OneSecondTimers : public Probe {
public:
    std::uint64_t sequenceFrame = 0;
    Sequence WaitOneSecond() {
        co_await WaitSeconds(1.0f);
        sequenceFrame = Time::FrameCount();
    }
};

// Frame times add up slightly short in floating point; a one-second wait must still end on
// the frame that reaches one second, whatever the frame time.
class TimerFrameTest : public ::testing::TestWithParam<float> {};

TEST_P(TimerFrameTest, OneSecondWaitsEndOnTheFrameThatReachesOneSecond) {
    const float frame = GetParam();
    // Rounded because the quotient of a float frame time need not be whole: 0.02 gives 50 frames,
    // 1/60 gives 60.
    const auto expected = static_cast<std::uint64_t>(std::lround(1.0 / frame));
    Engine engine;
    SceneObject& object = engine.CreateObject("o");
    auto& timers = object.AddComponent<OneSecondTimers>();
    timers.quietFrames = true;
    timers.onUpdate = [](Probe&) {};
    timers.StartSequence(timers.WaitOneSecond());
    timers.Invoke("Tick", 1.0f);
    SceneObject& doomed = engine.CreateObject("doomed");
    // The object is watched through a handle, which reads false once it is destroyed; the
    // reference itself would dangle by then.
    ObjectRef doomedRef = doomed;
    engine.Destroy(doomed, 1.0f);
    std::uint64_t tickFrame = 0;
    std::uint64_t destroyFrame = 0;
    // The five extra frames let a late timer show up as a wrong frame number instead of as zero.
    for (std::uint64_t i = 1; i <= expected + 5; ++i) {
        engine.Step(frame);
        if (tickFrame == 0 && timers.counter > 0) tickFrame = i;
        if (destroyFrame == 0 && !doomedRef) destroyFrame = i;
    }
    EXPECT_EQ(timers.sequenceFrame, expected);
    EXPECT_EQ(tickFrame, expected);
    EXPECT_EQ(destroyFrame, expected);
}

// Of these only 1/64 is exact in binary; the others are rounded and add up with an error.
INSTANTIATE_TEST_SUITE_P(FrameTimes, TimerFrameTest, ::testing::Values(0.01f, 1.0f / 60.0f, 1.0f / 64.0f, 0.02f, 0.1f));

}  // namespace
}  // namespace varn::test
