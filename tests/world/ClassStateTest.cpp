/*
 * Checks how long class-level state lives: it is back at its starting values once a second engine
 * stands, yet survives a scene load within one engine. The first test changes the members under
 * one engine and reads them under the next; the second changes them between two scene loads.
 * Static members outlast a test, so the second test puts its own changes back.
 */
#include <gtest/gtest.h>

#include "frontend/Varn_PSystem.h"
#include "missions/DamageManager.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_ShotLevel.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "world/VarnManager.h"

namespace varn::test {
namespace {

// What a game leaves behind in class-level members when it ends mid-mission: a driving
// mission and a shooting level running, a pending reward, the return path set.
void LeaveAGameMidMission(bool& rewarded) {
    // Each value differs from the one expected afterwards, so a member that is not reset shows up.
    // firstOpen is set to false because it starts out true.
    VarnManager::returnopenworld = true;
    Varn_MissionHandler::genericlevel = true;
    Varn_MissionHandler::boolspeed = true;
    Varn_ShotLevel::shootlevel = true;
    Varn_ShotLevel::number = 2;
    Varn_PeopleIntial::enemyCurrent = 3;
    DamageManager::playerHP = 40;
    Varn_PSystem::genericAnimationState = "Magic";
    AdsConsentFirstController::firstcount = 1;
    // The callback keeps a reference to the caller's flag, so that flag has to outlive the first
    // engine.
    AdsManager::NotifyReward = [&rewarded] { rewarded = true; };
    AdsManager::RewardedinterReward = true;
    AdsManager::interReward = true;
    AdsManager::firstOpen = false;
    AdsManager::OppenApp_Not_Shown = true;
    AdsManager::TimeForAppOpenAds = 30.0;
}

TEST(ClassState, ANewEngineStartsTheGameAsAFreshProcessWould) {
    bool rewarded = false;
    {
        // The inner scope ends this engine before the second is built, so the two never exist
        // together.
        Engine first;
        LeaveAGameMidMission(rewarded);
    }
    Engine second;
    EXPECT_FALSE(VarnManager::returnopenworld);
    EXPECT_FALSE(Varn_MissionHandler::genericlevel);
    EXPECT_FALSE(Varn_MissionHandler::boolspeed);
    EXPECT_FALSE(Varn_ShotLevel::shootlevel);
    EXPECT_EQ(Varn_ShotLevel::number, 0);
    EXPECT_EQ(Varn_PeopleIntial::enemyCurrent, 0);
    EXPECT_EQ(DamageManager::playerHP, 0);
    EXPECT_EQ(Varn_PSystem::genericAnimationState, "");
    EXPECT_EQ(AdsConsentFirstController::firstcount, 0);
    // A reward promised by the last game must not be paid into this one.
    EXPECT_FALSE(static_cast<bool>(AdsManager::NotifyReward));
    EXPECT_FALSE(AdsManager::RewardedinterReward);
    EXPECT_FALSE(AdsManager::interReward);
    EXPECT_TRUE(AdsManager::firstOpen);
    EXPECT_FALSE(AdsManager::OppenApp_Not_Shown);
    EXPECT_EQ(AdsManager::TimeForAppOpenAds, 0.0);
    // The pending callback has to be cleared without being run.
    EXPECT_FALSE(rewarded);
}

TEST(ClassState, ASceneLoadKeepsItWithinOneGame) {
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // Set after the first load, so that the load of scene 1 is the one being tested.
    Varn_MissionHandler::genericlevel = true;
    Varn_ShotLevel::number = 2;
    AdsManager::firstOpen = false;
    ASSERT_TRUE(engine.LoadSceneNow(1));
    EXPECT_TRUE(Varn_MissionHandler::genericlevel);
    EXPECT_EQ(Varn_ShotLevel::number, 2);
    EXPECT_FALSE(AdsManager::firstOpen);
    Varn_MissionHandler::genericlevel = false;
    Varn_ShotLevel::number = 0;
    AdsManager::firstOpen = true;
    Prefs::Close();
}

}  // namespace
}  // namespace varn::test
