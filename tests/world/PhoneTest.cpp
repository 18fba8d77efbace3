/*
 * Works the in-game phone, the timed reward offer and the start and failure of missions, reading
 * the results from page visibility, saved keys and texts. After the constructor's first frame the
 * phone is down; MobileOn flips it, and mblon is true while it is down. An offer appears when
 * counter runs out, and its pick stays in rand for the call that hands out the prize. The failure
 * clean-up is run directly through off() and also awaited after LeaveMission.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "frontend/Varn_HandleManager.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varn::test {
namespace {

class Phone : public OpenWorld {
protected:
    Phone() { Start(); }
    // The pointers refer to the manager's own fields, so they show its current state and must not
    // outlive it. The order is fixed, which lets two results of PageStates() be compared entry by
    // entry.
    std::vector<const ObjectRef*> Pages() const {
        return {&world->MobileModel, &world->MyProfile,   &world->MyDialSection, &world->MyMobilApps,
                &world->MyCarPanel,  &world->MyBikePanel, &world->MyHeliPanel,   &world->MyProperties,
                &world->MyMission,   &world->MyStunt,     &world->MyShooting,    &world->MobileDownBtn,
                &world->BackToApp};
    }
    std::vector<bool> PageStates() const {
        std::vector<bool> states;
        for (const ObjectRef* page : Pages()) states.push_back(Active(*page));
        return states;
    }
    // The handler sits on the same object as the manager.
    Varn_HandleManager& Hub() const { return *world->Object().GetComponent<Varn_HandleManager>(); }
    // Runs the offer countdown out and returns the prize picked.
    int ShowOffer() {
        // One frame lasts about 0.017 s, longer than the 0.01 s left, so a single frame is enough
        // to bring up the offer.
        world->counter = 0.01f;
        Frames(1);
        return world->rand;
    }
};

TEST_F(Phone, RaisingShowsTheHomePageAndTheProfileName) {
    keys::Write(keys::UserName, "Ada");
    world->MobileOn();
    EXPECT_FALSE(world->mblon);
    EXPECT_EQ(world->profilename->text, "Ada");
    EXPECT_TRUE(Active(world->MobileModel));
    EXPECT_TRUE(Active(world->MyMobilApps));
    EXPECT_TRUE(Active(world->MyProfile));
    EXPECT_TRUE(Active(world->MobileDownBtn));
    EXPECT_FALSE(Active(world->MyDialSection));
    // The button's first child is hidden while the phone is up and comes back when it is put down.
    EXPECT_FALSE(world->MobileBtn->Child(0)->ActiveSelf());
    EXPECT_EQ(world->MobileBtn->GetComponent<Image>()->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(world->MyMobilApps->Child(0)->GetComponent<Animator>()->Enabled());
}

TEST_F(Phone, TogglingTwiceReturnsThePhoneToItsFirstState) {
    world->MobileOn();
    const std::vector<bool> up = PageStates();
    world->MobileOn();
    EXPECT_TRUE(world->mblon);
    EXPECT_FALSE(Active(world->MobileModel));
    EXPECT_TRUE(world->MobileBtn->Child(0)->ActiveSelf());
    EXPECT_FALSE(ParamBool(Hero(0), "cellbool"));
    // The reference for "down" is taken after one full round, not from the freshly built scene,
    // whose pages need not match what closing the phone leaves.
    const std::vector<bool> down = PageStates();
    world->MobileOn();
    world->MobileOn();
    EXPECT_EQ(PageStates(), down);
    world->MobileOn();
    EXPECT_EQ(PageStates(), up);
}

TEST_F(Phone, PageCommandsSwitchExactlyTheirPages) {
    struct Case {
        const char* command;
        std::vector<const ObjectRef*> on;
        std::vector<const ObjectRef*> off;
    };
    VarnManager& w = *world;
    // Pages in neither list are not checked for that command. The commands run one after another
    // on the same phone, so each case prepares the pages it names.
    const Case cases[] = {
        {"car", {&w.MyCarPanel, &w.BackToApp}, {&w.MyMobilApps, &w.MobileDownBtn}},
        {"bike", {&w.MyBikePanel, &w.BackToApp}, {&w.MyMobilApps, &w.MobileDownBtn}},
        {"heli", {&w.MyHeliPanel, &w.BackToApp}, {&w.MyMobilApps, &w.MobileDownBtn}},
        {"property", {&w.MyProperties, &w.BackToApp}, {&w.MyMobilApps, &w.MobileDownBtn}},
        {"mission", {&w.MyMission, &w.BackToApp}, {&w.MyMobilApps, &w.MobileDownBtn}},
        {"megastunt", {&w.MyStunt, &w.BackToApp}, {&w.MyMission, &w.MyMobilApps, &w.MobileDownBtn}},
        {"back",
         {&w.MyMobilApps, &w.MobileDownBtn},
         {&w.MyCarPanel, &w.MyBikePanel, &w.MyHeliPanel, &w.MyProperties, &w.MyMission, &w.MyStunt, &w.MyShooting,
          &w.BackToApp}},
        {"appson", {&w.MyMobilApps, &w.MyProfile}, {&w.MyDialSection}},
        {"appsoff", {&w.MyMobilApps}, {}},
        {"dialpad", {&w.MyDialSection}, {&w.MyMobilApps, &w.MyProfile}},
        {"dialpadback", {&w.MyMobilApps, &w.MyProfile}, {&w.MyDialSection}},
    };
    world->MobileOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Every page the command names is set the other way first, so the command must change it.
        for (const ObjectRef* page : c.on) (*page)->SetActive(false);
        for (const ObjectRef* page : c.off) (*page)->SetActive(true);
        // For this command the page is put back on, so the check is that the command leaves it
        // shown.
        if (std::string(c.command) == "appsoff") w.MyMobilApps->SetActive(true);
        world->MobileClick(c.command);
        for (const ObjectRef* page : c.on) EXPECT_TRUE(Active(*page));
        for (const ObjectRef* page : c.off) EXPECT_FALSE(Active(*page));
    }
}

TEST_F(Phone, UnknownOrMiscasedCommandsAreIgnored) {
    world->MobileOn();
    const std::vector<bool> before = PageStates();
    // Commands are matched exactly, including case and spaces. "shooting" is ignored as well,
    // although the phone has a MyShooting page.
    for (const char* command : {"Car", "BACK", "", "dial pad", "shooting"}) world->MobileClick(command);
    EXPECT_EQ(PageStates(), before);
}

TEST_F(Phone, TheAppIconsStopSixSecondsAfterTheAnimationStarts) {
    world->MobileOn();
    world->MobileAnim();
    Animator& icons = *world->MyMobilApps->Child(0)->GetComponent<Animator>();
    // 5.9 s and then 6.1 s bracket the six-second stop.
    Seconds(5.9f);
    EXPECT_TRUE(icons.Enabled());
    Seconds(0.2f);
    EXPECT_FALSE(icons.Enabled());
}

TEST_F(Phone, TheOfferShowsWhenTheCountdownRunsOutWithTheSpritesOfItsPrize) {
    // 0.05 s is three frames of 1/60 s. After two the offer must still be hidden; the next two
    // cover the third frame and any rounding.
    world->counter = 0.05f;
    Frames(2);
    EXPECT_FALSE(Active(world->gameAdsPanel));
    Frames(2);
    EXPECT_TRUE(Active(world->gameAdsPanel));
    // False holds the countdown, so it cannot run out again behind the open offer.
    EXPECT_FALSE(world->booladspanelshow);
    const int prize = world->rand;
    // Asserted rather than expected, because the pick indexes both sprite lists below and a value
    // out of range must end the test first.
    ASSERT_GE(prize, 0);
    ASSERT_LT(prize, 4);
    EXPECT_EQ(world->RewardImage1->sprite, world->RewardSprite1[static_cast<std::size_t>(prize)]);
    EXPECT_EQ(world->RewardImage2->sprite, world->RewardSprite2[static_cast<std::size_t>(prize)]);
}

TEST_F(Phone, ClosingTheOfferRestartsTheCountdown) {
    ShowOffer();
    world->GameAdsCrossClick();
    EXPECT_FALSE(Active(world->gameAdsPanel));
    EXPECT_TRUE(Active(world->LoadingInst));
    EXPECT_TRUE(world->booladspanelshow);
    // No frame has run since the offer was closed, so the restarted counter still holds its full
    // 60.
    EXPECT_FLOAT_EQ(world->counter, 60.0f);
}

TEST_F(Phone, OnlyTheCarAndAircraftPrizesAskForTheRewardedAd) {
    ShowOffer();
    // Kind 0 is turned down: nothing is saved and the offer stays open. Kind 2 is saved under
    // AdsReward, which is where GameAdsRewardClick looks for the kind of prize.
    world->GameAdsReward(0);
    EXPECT_EQ(keys::Read(keys::AdsReward), 0);
    EXPECT_TRUE(Active(world->gameAdsPanel));
    EXPECT_FALSE(Active(world->RewardedLoading));
    world->GameAdsReward(2);
    EXPECT_EQ(keys::Read(keys::AdsReward), 2);
    EXPECT_EQ(keys::Read(keys::RewardNo), 13);
    EXPECT_FALSE(Active(world->gameAdsPanel));
    EXPECT_TRUE(Active(world->RewardedLoading));
    EXPECT_TRUE(world->booladspanelshow);
}

TEST_F(Phone, ThePrizeDependsOnItsKindAndPick) {
    struct Case {
        int kind;
        int pick;
        int car;   // the called car, or -1
        int heli;  // the called helicopter, or -1
        bool jet;
    };
    // Kind 1 calls a car and skips car 1, so picks 0 to 3 give cars 0, 2, 3 and 4. Kind 2 calls an
    // aircraft: picks 0 and 1 are the helicopters, 2 is the jet and 3 gives helicopter 0 again.
    const Case cases[] = {{1, 0, 0, -1, false}, {1, 1, 2, -1, false}, {1, 2, 3, -1, false}, {1, 3, 4, -1, false},
                          {2, 0, -1, 0, false}, {2, 1, -1, 1, false}, {2, 2, -1, -1, true}, {2, 3, -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " pick " + std::to_string(c.pick));
        // A vehicle called by an earlier case would stay visible and spoil the exact checks below,
        // so all of them are hidden first.
        for (auto* list : {&world->DummyCarModel, &world->HeliModel}) {
            for (const ObjectRef& vehicle : *list) vehicle->SetActive(false);
        }
        world->JetModel->SetActive(false);
        // Kind and pick are set directly, so the test needs neither an ad nor a random draw.
        keys::Write(keys::AdsReward, c.kind);
        world->rand = c.pick;
        world->GameAdsRewardClick();
        EXPECT_TRUE(world->mblon);  // the spawn's phone toggle left the phone down
        for (int car = 0; car < kCars; ++car) EXPECT_EQ(At(world->DummyCarModel, car).ActiveSelf(), car == c.car);
        for (int heli = 0; heli < 2; ++heli) EXPECT_EQ(At(world->HeliModel, heli).ActiveSelf(), heli == c.heli);
        EXPECT_EQ(Active(world->JetModel), c.jet);
    }
}

TEST_F(Phone, TheRewardedLoadingPanelHoldsTheCountdown) {
    world->RewardCounterStop();
    EXPECT_FALSE(world->booladspanelshow);
    // A running countdown would lose about 0.083 s in five frames, enough for the comparison to
    // notice.
    Frames(5);
    EXPECT_FLOAT_EQ(world->counter, 60.0f);
    world->RewardCounterStart();
    EXPECT_TRUE(world->booladspanelshow);
}

TEST_F(Phone, TheMissionListForwardsToTheMissionTrigger) {
    world->MobileOn();
    // 15 starts no mission, so the phone stays up and no fade begins. 6 is saved, puts the phone
    // down and starts the fade.
    world->mblmissioncal(15);
    EXPECT_FALSE(world->mblon);
    EXPECT_FALSE(Active(world->fadeimage));
    world->mblmissioncal(6);
    EXPECT_EQ(keys::Read(keys::Missions), 6);
    EXPECT_TRUE(Active(world->fadeimage));
    EXPECT_TRUE(world->mblon);
    // The briefing replaces the fade after about two seconds, with the text and the icon taken
    // from entry 6 of their lists.
    Seconds(2.05f);
    EXPECT_FALSE(Active(world->fadeimage));
    EXPECT_TRUE(Active(world->SceneLoading));
    EXPECT_EQ(world->missiontext->text, world->Missionstatement[6]);
    EXPECT_EQ(world->Icon->sprite, world->missionIcon[6]);
}

TEST_F(Phone, TheBriefingStartsTheMissionLevel) {
    keys::Write(keys::Missions, 7);
    world->MissionPanelSelect();
    EXPECT_EQ(keys::Read(keys::Select_Level), 7);
    EXPECT_TRUE(Active(world->LoadingInstMission));
    // The level is hidden and the loading screen shown beforehand, so the checks below can only
    // pass if MissionHandler changes both.
    At(world->MissionsLevel, 7).SetActive(false);
    world->SceneLoading->SetActive(true);
    world->MissionHandler();
    EXPECT_TRUE(At(world->MissionsLevel, 7).ActiveSelf());
    EXPECT_FALSE(Active(world->SceneLoading));
    EXPECT_FALSE(Active(world->MobileBtn));
    world->Missioncrossclick();
    EXPECT_FALSE(Active(Varn_MissionTriger::ins->MissionPanel));
}

TEST_F(Phone, AMissionIndexOutsideTheLevelsIsLoggedAndStartsNothing) {
    // The ten levels run from 0 to 9. The failed lookup comes before the loading screen is closed,
    // so the screen stays.
    keys::Write(keys::Missions, 12);
    world->SceneLoading->SetActive(true);
    world->MissionHandler();
    EXPECT_TRUE(Log::Contains("MissionsLevel: saved \"Missions\" = 12 is outside the list (10 entries)"));
    EXPECT_TRUE(Active(world->SceneLoading));
}

TEST_F(Phone, TheShootingHandSwapBringsBackTheShootingControlsOnlyInAShootingLevel) {
    // Form 2 has its own control list, so the swap must touch GenericControlBull and leave
    // GenericControl alone. The form is read when the swap is called, as the world has already
    // started.
    keys::Write(keys::MyPlayer, 2);
    for (auto* controls : {&Hub().GenericControlBull, &Hub().GenericControl}) {
        for (const ObjectRef& control : *controls) control->SetActive(false);
    }
    // Outside a shooting level this call must bring nothing back; the same call is repeated below
    // with the flag set.
    world->shottinglevelhand();
    EXPECT_EQ(ActiveCount(Hub().GenericControlBull), 0);
    Varn_ShotLevel::shootlevel = true;
    world->shottinglevelhand();
    EXPECT_FALSE(Active(world->shottinghand1));
    EXPECT_TRUE(Active(world->shottinghand2));
    for (int entry = 0; entry < 14; ++entry) {
        // Nine of the fourteen controls return, while 5, 6, 9, 10 and 13 stay hidden.
        const bool shown = entry <= 4 || entry == 7 || entry == 8 || entry == 11 || entry == 12;
        EXPECT_EQ(At(Hub().GenericControlBull, entry).ActiveSelf(), shown) << entry;
    }
    EXPECT_EQ(ActiveCount(Hub().GenericControl), 0);
}

TEST_F(Phone, AFailedMissionCostsBothCurrenciesEvenBelowZero) {
    struct Case {
        int mission;
        bool carOff;
        bool heliOff;
    };
    // What gets switched off depends on the mission: 1 and 9 put away the car and its controls, 0
    // the helicopter's controls, and 5 neither.
    const Case cases[] = {{1, true, false}, {9, true, false}, {0, false, true}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        keys::Write(keys::Missions, c.mission);
        // The level first: its own set-up clears the stage; the state the failure finds is set
        // up after it.
        At(world->MissionsLevel, c.mission).SetActive(true);
        // The saved index tells the clean-up which car to hide. The balances are written anew for
        // each case because every failure takes 100 of both: 30 becomes -70 and 250 becomes 150.
        keys::Write(keys::Car, 3);
        keys::Write(keys::dimond, 30);
        keys::Write(keys::gold, 250);
        for (const ObjectRef* part : {&world->CarCamera, &world->CarControl, &world->HeliCamera, &world->HeliControl,
                                      &world->failUI, &world->fadeimage}) {
            (*part)->SetActive(true);
        }
        At(world->CarModel, 3).SetActive(true);
        // The hero is hidden as he would be in a vehicle, and the clean-up has to bring him back.
        Hero(0).SetActive(false);
        // Both button lists start fully shown. The hero is in form 0, so only EnterButtons may be
        // cleared and the Yeti's list must stay as it is.
        for (auto* buttons : {&Hub().EnterButtons, &Hub().EnterButtonsYeti}) {
            for (const ObjectRef& button : *buttons) button->SetActive(true);
        }
        Varn_MissionHandler::genericlevel = true;
        Varn_MissionHandler::boolspeed = true;
        world->off();
        EXPECT_EQ(keys::Read(keys::dimond), -70);
        EXPECT_EQ(keys::Read(keys::gold), 150);
        EXPECT_EQ(world->dollar->text, "-70");
        EXPECT_EQ(world->gold->text, "150");
        EXPECT_FALSE(Varn_MissionHandler::genericlevel);
        EXPECT_FALSE(Varn_MissionHandler::boolspeed);
        EXPECT_TRUE(Active(world->MissionFailedUI));
        EXPECT_TRUE(Active(world->Missions));
        EXPECT_TRUE(Active(world->gamesound));
        EXPECT_FALSE(Active(world->failUI));
        EXPECT_FALSE(Active(world->fadeimage));
        EXPECT_FALSE(At(world->MissionsLevel, c.mission).ActiveSelf());
        EXPECT_TRUE(Hero(0).ActiveSelf());
        EXPECT_EQ(At(world->CarModel, 3).ActiveSelf(), !c.carOff);
        EXPECT_EQ(Active(world->CarControl), !c.carOff);
        EXPECT_EQ(Active(world->HeliControl), !c.heliOff);
        EXPECT_EQ(ActiveCount(Hub().EnterButtons), 0);
        EXPECT_EQ(ActiveCount(Hub().EnterButtonsYeti), static_cast<int>(Hub().EnterButtonsYeti.size()));
        // Without this an empty list would satisfy the line above with 0 equal to 0.
        EXPECT_FALSE(Hub().EnterButtonsYeti.empty());
    }
    // Level 5's activation started a shooting level; the class-level flag outlives the test.
    Varn_ShotLevel::shootlevel = false;
}

TEST_F(Phone, LeavingTheSpeedMissionHidesItsPanelAndCleansUpTwoSecondsLater) {
    SceneObject& level = At(world->MissionsLevel, 9);
    level.SetActive(true);  // the running mission's level
    // The handler and its panel are supplied by the test, so that LeaveMission has a SpeedMission
    // panel to hide.
    auto& mission = level.AddComponent<Varn_MissionHandler>();
    SceneObject& panel = engine.CreateObject("SpeedPanel");
    mission.SpeedMission = panel.Self();
    keys::Write(keys::Missions, 9);
    world->LeaveMission();
    EXPECT_TRUE(Active(world->fadeimage));
    EXPECT_FALSE(panel.ActiveSelf());
    // 1.9 s and then 2.1 s bracket the clean-up, which comes two seconds after leaving; the panel
    // and the fade changed at once.
    Seconds(1.9f);
    EXPECT_FALSE(Active(world->MissionFailedUI));
    Seconds(0.2f);
    EXPECT_TRUE(Active(world->MissionFailedUI));
    // No balance was written in this test, so the cost of 100 is taken from zero.
    EXPECT_EQ(keys::Read(keys::dimond), -100);
}

}  // namespace
}  // namespace varn::test
