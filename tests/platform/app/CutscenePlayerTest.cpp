/*
 * Drives a CutscenePlayer frame by frame through a real Engine and checks when it starts, stops
 * and reports its end. The fixture attaches two observers to that end: a C++ listener that raises
 * finishedCalls, and a binding that calls Tick on a Probe by name, as a scene would. Time moves
 * only when a test steps the engine, so durations are checked as frame counts, with a tolerance of
 * two frames.
 */
#include <gtest/gtest.h>

#include "common/Advance.h"
#include "common/Probe.h"
#include "platform/app/CutscenePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CutscenePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::Clear();
        Log::Clear();
        SceneObject& object = engine.CreateObject("CutScene");
        player = &object.AddComponent<CutscenePlayer>();
        player->duration = 2.0f;
        player->AddFinishedListener([this] { ++finishedCalls; });
        SceneObject& target = engine.CreateObject("Manager");
        probe = &target.AddComponent<Probe>();
        probe->label = "manager";
        probe->quietFrames = true;
        // Bound by component and method name rather than by a lambda; a failure here aborts the
        // setup, since later counter checks would mean nothing.
        ASSERT_TRUE(player->AddFinishedBinding(ComponentRef(probe), "Tick"));
    }

    // Frames until the player reports finished; -1 when it does not within `limit`.
    int FramesUntilFinished(int limit) {
        // Counts from 1, so the result is the number of steps taken, including the one that
        // finished the playback.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kFrame);
            if (player->finished) return frame;
        }
        return -1;
    }

    // Owns the scene objects that player and probe point into, so those raw pointers are good only
    // while the engine lives and their objects have not been destroyed.
    Engine engine;
    CutscenePlayer* player = nullptr;
    Probe* probe = nullptr;
    int finishedCalls = 0;
};

TEST_F(CutscenePlayerTest, PlaysForItsDurationThenFinishesOnce) {
    EXPECT_TRUE(player->isPlaying) << "playOnAwake starts it when it becomes active";
    const int frames = FramesUntilFinished(600);
    // 2 s at 60 frames a second; the first frame only starts components.
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_FLOAT_EQ(player->time, 2.0f);
    // Another full duration passes here; a player that kept counting or looped would raise the two
    // counters a second time.
    AdvanceFrames(engine, 120, kFrame);
    EXPECT_TRUE(player->finished);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(probe->counter, 1) << "the scene's binding ran once";
}

TEST_F(CutscenePlayerTest, RunsInGameTime) {
    engine.SetTimeScale(0.5f);
    // At half speed 2 s of game time take 4 s of frames: 4 x 60 = 240.
    EXPECT_NEAR(FramesUntilFinished(600), 240, 2);
    engine.SetTimeScale(0.0f);
    player->Play();
    // With the time scale at zero even 300 frames add nothing, so the restarted playback stays at
    // its beginning.
    AdvanceFrames(engine, 300, kFrame);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FLOAT_EQ(player->time, 0.0f);
}

TEST_F(CutscenePlayerTest, PlayRestartsFromTheBeginning) {
    AdvanceFrames(engine, 90, kFrame);
    // 90 frames are about 1.5 s, so the playback is past its middle but not finished when Play is
    // called again.
    ASSERT_GT(player->time, 1.0f);
    player->Play();
    EXPECT_FLOAT_EQ(player->time, 0.0f);
    EXPECT_NEAR(FramesUntilFinished(600), 120, 2);
    // This time Play follows a finished playback and has to clear the finished flag as well.
    player->Play();
    EXPECT_FALSE(player->finished);
    EXPECT_GT(FramesUntilFinished(600), 0);
    // Three playbacks were started after the first one in SetUp was cut short or completed, but
    // the interrupted one never reports an end.
    EXPECT_EQ(finishedCalls, 2) << "once per playback";
}

TEST_F(CutscenePlayerTest, DeactivatingStopsWithoutFinishingAndReactivatingPlaysAgain) {
    AdvanceFrames(engine, 60, kFrame);
    player->Object().SetActive(false);
    EXPECT_FALSE(player->isPlaying);
    // 300 frames are 5 s, more than twice the duration, so a player still running in the
    // background would have finished.
    AdvanceFrames(engine, 300, kFrame);
    EXPECT_FALSE(player->finished);
    EXPECT_EQ(finishedCalls, 0);
    player->Object().SetActive(true);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FLOAT_EQ(player->time, 0.0f);
    EXPECT_NEAR(FramesUntilFinished(600), 120, 2);
}

TEST_F(CutscenePlayerTest, WithoutPlayOnAwakeItWaitsForPlay) {
    SceneObject& object = engine.CreateObject("Idle");
    // The object is inactive while the component is added, so playOnAwake can be cleared before
    // activation reads it.
    object.SetActive(false);
    CutscenePlayer& idle = object.AddComponent<CutscenePlayer>();
    idle.playOnAwake = false;
    object.SetActive(true);
    AdvanceFrames(engine, 120, kFrame);
    EXPECT_FALSE(idle.isPlaying);
    EXPECT_FALSE(idle.finished);
    idle.duration = 0.0f;
    idle.Play();
    engine.Step(kFrame);
    EXPECT_TRUE(idle.finished) << "a zero-length cut-scene finishes on its first frame";
}

TEST_F(CutscenePlayerTest, FinishingCanDeactivateItsOwnObject) {
    // Runs while the player is still reporting its end, so the deactivation reaches the player in
    // the middle of its own notification.
    player->AddFinishedListener([this] { player->Object().SetActive(false); });
    EXPECT_GT(FramesUntilFinished(600), 0);
    EXPECT_FALSE(player->Object().ActiveSelf());
    EXPECT_TRUE(player->finished) << "stopping on deactivation keeps the finished playback finished";
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(CutscenePlayerTest, BindingToADestroyedTargetIsSkippedWithAWarning) {
    // Only the binding's target goes away; the listener from SetUp must still be called.
    engine.Destroy(probe->Object());
    EXPECT_GT(FramesUntilFinished(600), 0);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(Log::Contains("CutscenePlayer on 'CutScene': the target of 'Tick' no longer exists"));
}

TEST_F(CutscenePlayerTest, RegisteredForTheSceneAndScenarios) {
    const TypeInfo& type = CutscenePlayer::StaticType();
    for (const char* field : {"duration", "playOnAwake", "time", "isPlaying", "finished"}) {
        EXPECT_NE(type.FindField(field), nullptr) << field;
    }
    // The player is already running because of playOnAwake, so Stop has something to stop and its
    // effect can be seen.
    ASSERT_TRUE(CallOperation(*player, "Stop"));
    EXPECT_FALSE(player->isPlaying);
    ASSERT_TRUE(CallOperation(*player, "Play"));
    EXPECT_TRUE(player->isPlaying);
}

}  // namespace
}  // namespace varn::test
