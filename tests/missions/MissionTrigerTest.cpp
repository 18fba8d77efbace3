/*
 * Follows a mission from its announcement to its briefing. Entering the start point, or calling
 * mblmission directly, saves the mission number, shows the fade image and schedules "mission",
 * which about two seconds later shows the statement and icon for the saved number. The fixture
 * supplies just those parts of the world manager, and the tests check who may trigger the
 * announcement, how it is cancelled and what a missing statement does. A separate test covers the
 * gift set that stores the next reward number.
 */
#include "missions/Varn_MissionTriger.h"

#include <gtest/gtest.h>

#include "common/Advance.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_GiftSet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// A start point named "Start3" for mission 3 and just enough of the world manager for the
// announcement and the briefing.
class MissionTriger : public ::testing::Test {
protected:
    MissionTriger() {
        Prefs::Close();
        Log::Clear();
        engine.BeginBuild();
        world = &engine.CreateObject("World").AddComponent<VarnManager>();
        world->fadeimage = Make("Fade").Self();
        world->LoadingInstMission = Make("LoadingInstMission").Self();
        world->SceneLoading = Make("SceneLoading").Self();
        world->missiontext = Ref<Text>(&engine.CreateObject("MissionText").AddComponent<Text>());
        world->Icon = Ref<Image>(&engine.CreateObject("Icon").AddComponent<Image>());
        // Four statements and icons make 0 to 3 the valid missions, so mission 3 is the last one
        // with a briefing and 8 lies outside.
        for (int m = 0; m < 4; ++m) {
            world->Missionstatement.push_back("Statement " + std::to_string(m));
            world->missionIcon.push_back(Sprite::Create("icon" + std::to_string(m), nullptr, Rect{}));
        }
        SceneObject& start = engine.CreateObject("Start3");
        start.AddComponent<BoxCollider>().isTrigger = true;
        trigger = &start.AddComponent<Varn_MissionTriger>();
        trigger->namemodel = "Start3";
        trigger->nameint = 3;
        // The panel starts visible, unlike the other objects made here, so that off() has
        // something to hide.
        trigger->MissionPanel = Make("Panel", true).Self();
        engine.EndBuild();
        engine.Step(kFrame);
    }
    ~MissionTriger() override { Prefs::Close(); }

    SceneObject& Make(const char* name, bool active = false) {
        SceneObject& object = engine.CreateObject(name);
        object.SetActive(active);
        return object;
    }
    Collider& Visitor(const char* tag) {
        SceneObject& object = engine.CreateObject("Visitor");
        object.SetTag(tag);
        return object.AddComponent<BoxCollider>();
    }
    void Seconds(float seconds) { test::AdvanceSeconds(engine, seconds, kFrame); }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    VarnManager* world = nullptr;
    Varn_MissionTriger* trigger = nullptr;
};

TEST_F(MissionTriger, OnlyTheHeroOrACarAtTheNamedStartPointAnnouncesTheMission) {
    struct Case {
        const char* tag;
        const char* objectName;
        bool announced;
    };
    // Tag and object name must match exactly: "Car" is not "Cars", "player" differs in case, and
    // "Start 3" has a space that namemodel lacks.
    const Case cases[] = {{"Player", "Start3", true},    {"Cars", "Start3", true},    {"Car", "Start3", false},
                          {"Untagged", "Start3", false}, {"player", "Start3", false}, {"Player", "Start 3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + c.objectName);
        // Saved mission, fade image and pending calls are put back for every row. Otherwise a row
        // that announces would make the next one look announced too.
        keys::Write(keys::Missions, 0);
        world->fadeimage->SetActive(false);
        trigger->CancelInvoke();
        trigger->Object().SetName(c.objectName);
        trigger->OnTriggerEnter(Visitor(c.tag));
        EXPECT_EQ(keys::Read(keys::Missions), c.announced ? 3 : 0);
        EXPECT_EQ(world->fadeimage->ActiveSelf(), c.announced);
        EXPECT_EQ(trigger->IsInvoking("mission"), c.announced);
    }
}

TEST_F(MissionTriger, TheBriefingTwoSecondsLaterShowsTheStatementAndIcon) {
    trigger->OnTriggerEnter(Visitor("Player"));
    // Checked on both sides of the two-second delay, at 1.9 s and at 2.1 s, with the fade image
    // gone once the briefing is up.
    Seconds(1.9f);
    EXPECT_FALSE(world->SceneLoading->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(world->SceneLoading->ActiveSelf());
    EXPECT_TRUE(world->LoadingInstMission->ActiveSelf());
    EXPECT_FALSE(world->fadeimage->ActiveSelf());
    EXPECT_EQ(world->missiontext->text, "Statement 3");
    EXPECT_EQ(world->Icon->sprite, world->missionIcon[3]);
}

TEST_F(MissionTriger, PhoneValueFifteenDoesNothing) {
    trigger->mblmission(15);
    // A missing key and a saved 0 can read the same, so HasKey is what proves that nothing was
    // written.
    EXPECT_FALSE(Prefs::HasKey("Missions"));
    EXPECT_FALSE(world->fadeimage->ActiveSelf());
    EXPECT_FALSE(trigger->IsInvoking());
}

TEST_F(MissionTriger, OffHidesThePanelAndDropsAPendingBriefing) {
    trigger->mblmission(2);
    trigger->off();
    EXPECT_FALSE(trigger->MissionPanel->ActiveSelf());
    // Well past the two-second delay, so the briefing would be showing by now if off() had left
    // the call pending.
    Seconds(2.5f);
    EXPECT_FALSE(world->SceneLoading->ActiveSelf());
}

TEST_F(MissionTriger, ABriefingForAMissionWithoutStatementIsLoggedAndShowsNothing) {
    // Mission 8 is saved and scheduled like any other. The range is checked only when the briefing
    // is due, which is why the test has to wait before looking for the message.
    trigger->mblmission(8);
    Seconds(2.1f);
    EXPECT_TRUE(Log::Contains("Missionstatement: saved \"Missions\" = 8 is outside the list (4 entries)"));
    EXPECT_FALSE(world->SceneLoading->ActiveSelf());
}

TEST(GiftSet, TheActiveGiftSetChoosesTheNextReward) {
    Prefs::Close();
    Engine engine;
    auto& gifts = engine.CreateObject("Gifts").AddComponent<Varn_GiftSet>();
    // The step lets the component start, after which ins must point at it; the next line stops the
    // test before a null ins could be used.
    engine.Step(1.0f / 60);
    ASSERT_EQ(Varn_GiftSet::ins.Get(), &gifts);
    Varn_GiftSet::ins->RewardPrefSet(13);
    EXPECT_EQ(keys::Read(keys::RewardNo), 13);
    Prefs::Close();
}

}  // namespace
}  // namespace varn
