/*
 * Checks how saved keys and manager fields shape the open world's start-up, then how a few manager
 * calls behave once it runs. Tests that depend on saved state write it first, because Start() runs
 * the frame that reads it. One test ends the build itself, to see activation apart from that first
 * frame. Results are read back from the keys, the active objects, their positions and the log.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace varn::test {
namespace {

using Startup = OpenWorld;

TEST_F(Startup, FirstStartLeavesTheHeroWhereTheSceneStandsItAndRemembersTheStart) {
    keys::Write(keys::MyPlayer, 2);
    // Read before Start(), so the comparison below shows that start-up did not move the hero. Form
    // 2 is used because a fallback to form 0 would then be noticed.
    const Vec3 placed = PositionOf(Hero(2));
    Start();
    EXPECT_EQ(keys::Read(keys::FirstTime), 1);
    EXPECT_TRUE(Hero(2).ActiveSelf());
    EXPECT_TRUE(Rig(2).ActiveSelf());
    EXPECT_EQ(ActiveCount(world->HeroModel), 1);
    EXPECT_EQ(PositionOf(Hero(2)), placed);
    EXPECT_EQ(world->TraficTags->Parent(), &Hero(2));
    EXPECT_EQ(PositionOf(world->TraficTags), placed);
    EXPECT_TRUE(world->booladspanelshow);
}

TEST_F(Startup, LaterStartsUseOneOfTheFirstFourSpawnPointsForHeroAndEnemies) {
    keys::Write(keys::FirstTime, 1);
    Start();
    const Vec3 hero = PositionOf(Hero(0));
    int matched = -1;
    // All five points are searched, so a hero on the fifth gives 4 and fails the upper check,
    // while one at no listed point leaves -1 and fails the assertion.
    for (int k = 0; k < 5; ++k) {
        if (hero == PositionOf(world->HeroPos[static_cast<std::size_t>(k)])) matched = k;
    }
    ASSERT_GE(matched, 0);
    EXPECT_LT(matched, 4);
    EXPECT_EQ(PositionOf(world->Enemies), hero);
    EXPECT_TRUE(Active(world->Enemies));
}

TEST_F(Startup, StartUpSwitchesOnTheWorldTheHudAndTheOfferCountdown) {
    Start();
    for (const ObjectRef* group : {&world->Env, &world->Env1, &world->Env2, &world->AssetsLoading, &world->MobileBtn,
                                   &world->TargetIndicate, &world->Missions, &world->HeroControlShoot}) {
        EXPECT_TRUE(Active(*group));
    }
    EXPECT_EQ(ActiveCount(world->StartingObject), 2);
    EXPECT_NEAR(world->counter, 60.0f, kFrame + 1e-4f);  // one frame of the countdown has run
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(Startup, ActivationPaysTheBonusAndShowsBothCurrencies) {
    // The same bonus goes to both balances: -30 + 50 = 20 and 7 + 50 = 57. The labels must show
    // these sums, not the balances from before the payment.
    keys::Write(keys::dimond, -30);
    keys::Write(keys::gold, 7);
    world->booldollaradd = true;
    world->dollarno = 50;
    Start();
    EXPECT_EQ(keys::Read(keys::dimond), 20);
    EXPECT_EQ(keys::Read(keys::gold), 57);
    EXPECT_EQ(world->dollar->text, "20");
    EXPECT_EQ(world->gold->text, "57");
}

TEST_F(Startup, TheReturnPathPutsTheHeroAtOpenPosAndClearsTheFlag) {
    keys::Write(keys::FirstTime, 1);
    // The flag is static and so outlives any one world; left set, it would send the next
    // activation down this path too.
    VarnManager::returnopenworld = true;
    engine.EndBuild();  // activation only: the start-up of the first frame would place the hero again
    EXPECT_FALSE(VarnManager::returnopenworld);
    EXPECT_FALSE(Active(world->ObjectivePanel));
    EXPECT_TRUE(Hero(0).ActiveSelf());
    EXPECT_TRUE(Rig(0).ActiveSelf());
    EXPECT_EQ(PositionOf(Hero(0)), PositionOf(world->OpenPos));
    EXPECT_EQ(world->TraficTags->Parent(), &Hero(0));
    EXPECT_TRUE(world->booladspanelshow);
}

TEST_F(Startup, CutSceneEndPlacesTheHeroAndRemembersIt) {
    Start();
    world->cutsceneoff();
    EXPECT_EQ(keys::Read(keys::CutScene), 1);
    EXPECT_FALSE(Active(world->CutScene));
    EXPECT_TRUE(Active(world->gamesound));
}

TEST_F(Startup, PauseKeepsTheWorldRunning) {
    Start();
    world->pauseon();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Stopped by hand because pauseon() leaves the scale at 1; otherwise the last check would hold
    // even if pauseoff() did nothing.
    Time::SetTimeScale(0.0f);
    world->pauseoff();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(Startup, TheRadioPlaysOnlyTracksTwoAndThree) {
    Start();
    // One call shows only one pick, so the call is repeated to give a stray track a chance to turn
    // up.
    for (int i = 0; i < 40; ++i) {
        world->VehicleRadio();
        const auto& clip = world->GamePlaysource->clip;
        EXPECT_TRUE(clip == world->GamePlayAudioClip[2] || clip == world->GamePlayAudioClip[3]);
    }
    world->GameplayerSound();
    EXPECT_EQ(world->GamePlaysource->clip, world->GamePlayAudioClip[0]);
}

TEST_F(Startup, AnEffectOutsideTheClipListIsLoggedAndPlaysNothing) {
    Start();
    // A valid entry first gives the source a known clip, so the last check can tell that the
    // rejected index left it unchanged.
    world->AudioPlay(6);
    EXPECT_EQ(world->Audiosource->clip, world->AudioClip[6]);
    world->AudioPlay(42);
    EXPECT_TRUE(Log::Contains("AudioClip: entry 42 is outside the list (10 entries)"));
    EXPECT_EQ(world->Audiosource->clip, world->AudioClip[6]);
}

// Without a hero and a camera the client would draw nothing at all.
TEST_F(Startup, ADamagedHeroFormFallsBackToForm0WithAnErrorNamingTheKey) {
    keys::Write(keys::MyPlayer, 9);
    Start();
    EXPECT_TRUE(Log::Contains("VarnManager: saved \"MyPlayer\" = 9 is outside 0..4; form 0 is used"));
    EXPECT_EQ(keys::Read(keys::MyPlayer), 0);
    EXPECT_EQ(ActiveCount(world->HeroModel), 1);
    EXPECT_TRUE(Hero(0).ActiveSelf());
    EXPECT_TRUE(Rig(0).ActiveSelf());
    // Start-up still completes its first-start bookkeeping after the fallback.
    EXPECT_EQ(keys::Read(keys::FirstTime), 1);
}

}  // namespace
}  // namespace varn::test
