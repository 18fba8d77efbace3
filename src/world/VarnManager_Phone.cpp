/*
 * Runs the in-game phone, the timed ad offer with its prizes, and the panels and clean-up around
 * missions. The phone is a toggle on mblon, and MobileClick switches its pages. An offer draws one
 * number into rand, the player's choice is stored under keys::AdsReward, and GameAdsRewardClick
 * later combines the two to pick the prize, so neither may change in between. Leaving a mission
 * ends in off, which puts the hero back on foot, takes the penalty and shows the failed panel.
 */
#include <string>

#include "frontend/Varn_HandleManager.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdPacing.h"
#include "services/AdsManager.h"
#include "world/VarnManager.h"
#include "world/VarnManager_Internal.h"

namespace varn {

using namespace world_steps;

namespace {
// How long the app grid's animator runs after MobileAnim before MblOffAnim switches it off.
constexpr float kAppsAnimationSeconds = 6.0f;
constexpr int kOfferRewardPurpose = 13;
constexpr int kFreeCoinRewardPurpose = 11;
// The two values GameAdsReward accepts and stores, and the ones GameAdsRewardClick tests for.
constexpr int kCarPrize = 1;
constexpr int kAircraftPrize = 2;
// Size of the draw in ShowAdOffer: rand is 0 to 3, and both prize switches have a case for each of
// the four.
constexpr int kPrizeChoices = 4;
constexpr int kSpawnPointChoices = 4;  // the failed-mission clean-up picks HeroPos 0..3
constexpr int kMissionPenalty = 100;
constexpr int kHelicopterMission = 0;
// Shooting controls brought back by the shooting levels' hand swap.
constexpr int kShootingControls[] = {0, 1, 2, 3, 4, 7, 8, 11, 12};

// Missions whose clean-up has a car, its camera and its controls to put away. Mission 0 is handled
// apart as the helicopter, and the remaining numbers, such as 4, have no vehicle for off to hide.
bool IsCarMission(int mission) {
    switch (mission) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 9:
            return true;
        default:
            return false;
    }
}

void SetAnimatorEnabled(SceneObject* object, bool enabled) {
    SetComponentEnabled<Animator>(object, enabled);
}

void SetHeroPhoneRaised(SceneObject* body, bool raised) {
    if (body == nullptr) return;
    if (auto* animator = body->GetComponent<Animator>()) animator->SetBool("cellbool", raised);
}
}  // namespace

// ---- phone ----------------------------------------------------------------------------------

Varn_HandleManager* VarnManager::ControlHub() const {
    if (auto* own = Object().GetComponent<Varn_HandleManager>()) return own;
    return Varn_HandleManager::ins.Get();
}

void VarnManager::SetMobileAppsAnimator(bool enabled) {
    SetAnimatorEnabled(NamedOrFirstChild(MyMobilAppsChild, MyMobilApps), enabled);
}

void VarnManager::SetPhoneButtonWhite() {
    SceneObject* button = MobileBtn.Get();
    if (button == nullptr) return;
    if (auto* image = button->GetComponent<Image>()) image->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// Brings the phone to its app grid. It closes the dial and the three vehicle pages only;
// RaisePhone and LowerPhone close the remaining pages and the back button themselves.
void VarnManager::ShowHomePage() {
    SetActive(MyDialSection, false);
    SetActive(MyMobilApps, true);
    SetActive(MyProfile, true);
    SetActive(MobileDownBtn, true);
    SetActive(MyBikePanel, false);
    SetActive(MyHeliPanel, false);
    SetActive(MyCarPanel, false);
}

void VarnManager::RaisePhone() {
    SetMobileAppsAnimator(true);
    // Read at every raise, so a changed user name shows the next time the phone comes up.
    if (Text* name = profilename.Get()) name->text = keys::Read(keys::UserName);
    PlayAnimatorState(Mobile, "PhoneOn");
    // False means the phone is up, so the next MobileOn takes the LowerPhone branch.
    mblon = false;
    SetPhoneButtonWhite();
    SetActive(NamedOrFirstChild(MobileBtnChild, MobileBtn), false);
    // While this object is active AdvanceAdOffer holds its offer back, so no offer opens over the
    // phone.
    SetActive(MobileModel, true);
    ShowHomePage();
    SetActive(MyProperties, false);
    SetActive(MyMission, false);
    SetActive(MyStunt, false);
    SetActive(MyShooting, false);
    SetActive(BackToApp, false);
}

// Resets the pages as well as hiding them, so the phone opens on its app grid next time. It needs
// the hero's body to end the phone pose.
void VarnManager::LowerPhone() {
    EntryPicker pick;
    SceneObject* body = pick.Pick(HeroModel, HeroForm(), "HeroModel", keys::MyPlayer.name);
    // Checked before any change: with a saved form outside HeroModel the phone stays up and mblon
    // stays false.
    if (!pick.AllFit()) return;
    PlayAnimatorState(Mobile, "Phoneoff");
    mblon = true;
    SetPhoneButtonWhite();
    SetActive(NamedOrFirstChild(MobileBtnChild, MobileBtn), true);
    ShowHomePage();
    SetActive(MyMission, false);
    SetActive(MyStunt, false);
    SetActive(MyShooting, false);
    SetActive(MyProperties, false);
    SetActive(MobileModel, false);
    SetActive(BackToApp, false);
    SetHeroPhoneRaised(body, false);
    SetMobileAppsAnimator(false);
}

// mblon tells whether the phone is down. StowPhone sets it when a car is entered, so the first
// press afterwards raises the phone.
void VarnManager::MobileOn() {
    if (mblon) {
        RaisePhone();
    } else {
        LowerPhone();
    }
}

// Starts the hero's phone pose apart from the phone's own screens; LowerPhone is what ends it.
void VarnManager::HeroMobile() {
    SetHeroPhoneRaised(SavedEntry(HeroModel, keys::MyPlayer, "HeroModel"), true);
}

void VarnManager::MobileAnim() {
    Invoke("MblOffAnim", kAppsAnimationSeconds);
}

void VarnManager::MblOffAnim() {
    SetMobileAppsAnimator(false);
    CancelInvoke();
}

// Maps a button's text to a page change. The match is exact, and an unknown text does nothing.
void VarnManager::MobileClick(const std::string& click) {
    const auto appsOff = [this] {
        SetActive(MyMobilApps, false);
        SetActive(MobileDownBtn, false);
    };
    // Swaps the app grid for one page and offers the way back. It does not close a page that is
    // already open, because pages are reached from the grid, which is hidden while one shows.
    const auto openPage = [&](const ObjectRef& page) {
        appsOff();
        SetActive(page, true);
        SetActive(BackToApp, true);
    };
    if (click == "car") {
        openPage(MyCarPanel);
    } else if (click == "bike") {
        openPage(MyBikePanel);
    } else if (click == "heli") {
        openPage(MyHeliPanel);
    } else if (click == "property") {
        openPage(MyProperties);
    } else if (click == "mission") {
        openPage(MyMission);
    } else if (click == "megastunt") {
        appsOff();
        // Unlike the other pages this one can follow the mission page, which therefore has to be
        // closed as well.
        SetActive(MyMission, false);
        SetActive(MyStunt, true);
        SetActive(BackToApp, true);
    } else if (click == "back") {
        // Closes every page without asking which one was open, and the back button with them, then
        // restores the grid.
        for (const ObjectRef* page :
             {&MyCarPanel, &MyBikePanel, &MyHeliPanel, &MyProperties, &MyMission, &MyStunt, &MyShooting, &BackToApp}) {
            SetActive(*page, false);
        }
        SetActive(MyMobilApps, true);
        SetActive(MobileDownBtn, true);
    } else if (click == "appson" || click == "dialpadback") {
        SetActive(MyMobilApps, true);
        SetActive(MyProfile, true);
        SetActive(MyDialSection, false);
    } else if (click == "appsoff") {
        // Switching the grid off and on again restarts its page.
        SetActive(MyMobilApps, false);
        SetActive(MyMobilApps, true);
    } else if (click == "dialpad") {
        SetActive(MyDialSection, true);
        SetActive(MyMobilApps, false);
        SetActive(MyProfile, false);
    }
}

// ---- in-game ad offer -----------------------------------------------------------------------

// Once the countdown has run out the offer waits for the ad pacing: at most one offer per
// interval of it, and only at a break of play (never in a mission, a drive or a flight).
void VarnManager::AdvanceAdOffer(float dt) {
    // The counter is left at or below 0 while the offer waits, so each later call goes straight to
    // the checks below. With 0.01 left and a step of 0.02 it reaches -0.01 and the checks run in
    // that same call.
    if (counter > 0.0f) counter -= dt;
    if (counter > 0.0f) return;
    // Never over another panel (a mission's results, the briefing, the phone): it waits.
    for (const ObjectRef* panel : {&MissionPassedUI, &MissionFailedUI, &SceneLoading, &MobileModel, &CutScene}) {
        const SceneObject* object = panel->Get();
        if (object != nullptr && object->ActiveInHierarchy()) return;
    }
    // Without the ads wrapper there is no interval to keep, but the break still decides.
    AdsManager* ads = AdsManager::instance.Get();
    // With the ads wrapper its own answer decides, and without it only the break does.
    if (ads != nullptr ? !ads->OfferAllowedNow() : !AdPacing::AtBreak()) return;
    // Noted before the panel opens and only once every check has passed, so that an offer that was
    // put off does not use up the interval.
    if (ads != nullptr) ads->NoteOfferShown();
    ShowAdOffer();
}

// Opens the offer with a picture of the car and of the aircraft to be won. The flag goes off while
// the panel is up and comes back with RestartAdCountdown.
void VarnManager::ShowAdOffer() {
    booladspanelshow = false;
    SetActive(gameAdsPanel, true);
    // One draw serves both pictures and is kept in a member, since GameAdsRewardClick needs it
    // after the ad. A picture without a list entry keeps its old sprite.
    rand = Random::Range(0, kPrizeChoices);
    const auto* car = ListEntry(RewardSprite1, rand, "RewardSprite1");
    const auto* aircraft = ListEntry(RewardSprite2, rand, "RewardSprite2");
    if (Image* image = RewardImage1.Get(); image != nullptr && car != nullptr) image->sprite = *car;
    if (Image* image = RewardImage2.Get(); image != nullptr && aircraft != nullptr) image->sprite = *aircraft;
}

// Turns the offer on again with a full countdown, whatever was left of the last one.
void VarnManager::RestartAdCountdown() {
    booladspanelshow = true;
    counter = countno;
}

// Declining starts a full new countdown, just as accepting does.
void VarnManager::GameAdsCrossClick() {
    SetActive(LoadingInst, true);
    SetActive(gameAdsPanel, false);
    RestartAdCountdown();
}

void VarnManager::GameAdsReward(int no) {
    // Stored before the ad is requested, because the prize is granted in a later call that has
    // only this key and rand to go by. Any value other than 1 or 2 is stored too, but leaves the
    // panel open and requests nothing.
    keys::Write(keys::AdsReward, no);
    if (no != kCarPrize && no != kAircraftPrize) return;
    if (Varn_GiftSet* gifts = Varn_GiftSet::ins.Get()) gifts->RewardPrefSet(kOfferRewardPurpose);
    SetActive(gameAdsPanel, false);
    SetActive(RewardedLoading, true);
    RestartAdCountdown();
}

// The prize of the offer, granted by the rewarded ad's reward. The phone is marked up first so
// that the spawn's phone toggle leaves it down.
void VarnManager::GameAdsRewardClick() {
    const int kind = keys::Read(keys::AdsReward);
    if (kind == kCarPrize) {
        mblon = false;
        // Draws 1, 2 and 3 give cars 2, 3 and 4 and also write that car's key; draw 0 gives car 0
        // and writes none. Car 1 is not among the prizes.
        switch (rand) {
            case 0:
                DummyInstantiate(0);
                break;
            case 1:
                keys::Write(keys::Car2, 0);
                DummyInstantiate(2);
                break;
            case 2:
                keys::Write(keys::Car3, 0);
                DummyInstantiate(3);
                break;
            case 3:
                keys::Write(keys::Car4, 0);
                DummyInstantiate(4);
                break;
            default:
                break;
        }
    } else if (kind == kAircraftPrize) {
        mblon = false;
        // Four draws share three aircraft: 0 and 3 both give helicopter 0, 1 gives helicopter 1,
        // and 2 gives the jet. The key is written before the spawn in each case.
        switch (rand) {
            case 0:
            case 3:
                keys::Write(keys::Helireward, 0);
                HeliInstantiate(0);
                break;
            case 1:
                keys::Write(keys::Helireward, 0);
                HeliInstantiate(1);
                break;
            case 2:
                keys::Write(keys::Jetreward, 0);
                JetInstantiate(0);
                break;
            default:
                break;
        }
    }
}

// Refills the countdown as RestartAdCountdown does but leaves the flag off; RewardCounterStart
// sets it again.
void VarnManager::RewardCounterStop() {
    booladspanelshow = false;
    counter = countno;
}

void VarnManager::RewardCounterStart() {
    RestartAdCountdown();
}

void VarnManager::Adshow() {
    // Set before the request, so that it already holds when the interstitial is handled.
    OnlyAd = true;
    RequestInterstitial();
}

void VarnManager::FreeCoinReward() {
    RequestRewardedAd(kFreeCoinRewardPurpose);
    LogAnalytics("FreeCoinReward_");
}

// ---- missions -------------------------------------------------------------------------------

void VarnManager::Missioncrossclick() {
    SetActive(LoadingInst, true);
    if (Varn_MissionTriger* trigger = Varn_MissionTriger::ins.Get()) SetActive(trigger->MissionPanel, false);
}

void VarnManager::MissionPanelSelect() {
    SetActive(LoadingInstMission, true);
    // The mission number is copied to the key for the selected level; the mission key itself stays
    // as it is.
    keys::Write(keys::Select_Level, keys::Read(keys::Missions));
}

// Switches on the level of the saved mission and clears the loading screen and phone button. If
// the number does not fit, both stay as they are. The clean-up in off reverses the level and the
// button.
void VarnManager::MissionHandler() {
    EntryPicker pick;
    SceneObject* level = pick.Pick(MissionsLevel, keys::Read(keys::Missions), "MissionsLevel", keys::Missions.name);
    if (!pick.AllFit()) return;
    SetActive(level, true);
    SetActive(SceneLoading, false);
    SetActive(MobileBtn, false);
}

void VarnManager::mblmissioncal(int j) {
    if (Varn_MissionTriger* trigger = Varn_MissionTriger::ins.Get()) trigger->mblmission(j);
}

// Works only in a shooting level: swaps the two hand objects, then brings back the listed controls
// of the current hero form. The hands are swapped even when no control list is found.
void VarnManager::shottinglevelhand() {
    if (!Varn_ShotLevel::shootlevel) return;
    SetActive(shottinghand1, false);
    SetActive(shottinghand2, true);
    Varn_HandleManager* hub = ControlHub();
    std::vector<ObjectRef>* controls = hub != nullptr ? hub->GenericControlOf(HeroForm()) : nullptr;
    if (controls == nullptr) return;
    for (int entry : kShootingControls) SetActive(ListObject(*controls, entry, "GenericControl"), true);
}

// The clean-up after leaving a mission vehicle. Unlike the player's own operations it goes on
// past an entry it cannot find (logged), so that a bad saved index never leaves the hero stuck
// behind the fade.
void VarnManager::off() {
    // The form and mission are read once at the start, and the steps below go by these copies when
    // choosing what to hide.
    const int form = HeroForm();
    const int mission = keys::Read(keys::Missions);
    SetActive(gamesound, true);
    SetActive(failUI, false);
    // The draw is 0 to 3 and picks the HeroPos entry where the hero reappears.
    const int k = Random::Range(0, kSpawnPointChoices);
    SetActive(fadeimage, false);
    SceneObject* body = SavedEntry(HeroModel, keys::MyPlayer, "HeroModel");
    SceneObject* rig = SavedEntry(HeroCamera, keys::MyPlayer, "HeroCamera");
    SceneObject* spawn = ListObject(HeroPos, k, "HeroPos");
    // Placed before being shown, so the hero does not appear at the old spot first. If the spawn
    // entry is missing the hero is still shown, where the body last stood.
    if (body != nullptr && spawn != nullptr) MoveToPose(*body, *spawn);
    SetActive(body, true);
    SetActive(rig, true);
    PointIndicatorAt(rig != nullptr ? HeroView(*rig) : nullptr);
    SetActive(SavedEntry(MissionsLevel, keys::Missions, "MissionsLevel"), false);
    // Car missions hide the saved car with its camera and controls, mission 0 hides the
    // helicopter's camera and controls, and any other mission skips this step.
    if (IsCarMission(mission)) {
        SetActive(SavedEntry(CarModel, keys::Car, "CarModel"), false);
        SetActive(CarCamera, false);
        SetActive(CarControl, false);
    } else if (mission == kHelicopterMission) {
        SetActive(HeliCamera, false);
        SetActive(HeliControl, false);
    }
    SetActive(MobileBtn, true);
    if (auto* hub = Object().GetComponent<Varn_HandleManager>()) {
        if (std::vector<ObjectRef>* buttons = hub->EnterButtonsOf(form)) SetAllActive(*buttons, false);
    }
    // These are static flags that outlive the mission, so they have to be cleared here or the next
    // one would start with them set.
    Varn_MissionHandler::genericlevel = false;
    Varn_MissionHandler::boolspeed = false;
    // The panel also holds back the ad offer for as long as it is active.
    SetActive(MissionFailedUI, true);
    // Takes 100 from both amounts in the purse; DollarAdd follows so that it works with the
    // reduced values.
    keys::Purse::AddBoth(-kMissionPenalty, -kMissionPenalty);
    DollarAdd();
    SetActive(Missions, true);
}

// Binds the phone, offer and mission members to their names. "MblOffAnim" and "off" are also the
// strings given to Invoke by MobileAnim and LeaveMission, so a rename has to cover both places.
void VarnManager::RegisterPhone(TypeBuilder<VarnManager>& type) {
    type.Field("mblon", &VarnManager::mblon);
    type.Field("rand", &VarnManager::rand);
    type.Field("OnlyAd", &VarnManager::OnlyAd);
    type.Field("Mobile", &VarnManager::Mobile);
    type.Field("MobileBtnChild", &VarnManager::MobileBtnChild);
    type.Field("MobileBtn", &VarnManager::MobileBtn);
    type.Field("MobileModel", &VarnManager::MobileModel);
    type.Field("MyProfile", &VarnManager::MyProfile);
    type.Field("MyDialSection", &VarnManager::MyDialSection);
    type.Field("MyMobilApps", &VarnManager::MyMobilApps);
    type.Field("MyMobilAppsChild", &VarnManager::MyMobilAppsChild);
    type.Field("MyCarPanel", &VarnManager::MyCarPanel);
    type.Field("MyBikePanel", &VarnManager::MyBikePanel);
    type.Field("MyHeliPanel", &VarnManager::MyHeliPanel);
    type.Field("MyProperties", &VarnManager::MyProperties);
    type.Field("MyMission", &VarnManager::MyMission);
    type.Field("MyStunt", &VarnManager::MyStunt);
    type.Field("MyShooting", &VarnManager::MyShooting);
    type.Field("MobileDownBtn", &VarnManager::MobileDownBtn);
    type.Field("BackToApp", &VarnManager::BackToApp);
    type.Field("profilename", &VarnManager::profilename);
    type.Field("gameAdsPanel", &VarnManager::gameAdsPanel);
    type.Field("RewardImage1", &VarnManager::RewardImage1);
    type.Field("RewardImage2", &VarnManager::RewardImage2);
    type.Field("RewardedLoading", &VarnManager::RewardedLoading);
    type.Field("LoadingInst", &VarnManager::LoadingInst);
    type.Field("LoadingInstMission", &VarnManager::LoadingInstMission);
    type.Field("SceneLoading", &VarnManager::SceneLoading);
    type.Field("failUI", &VarnManager::failUI);
    type.Field("MissionsComplete", &VarnManager::MissionsComplete);
    type.Field("MissionPassedUI", &VarnManager::MissionPassedUI);
    type.Field("MissionFailedUI", &VarnManager::MissionFailedUI);
    type.Field("fadeimage", &VarnManager::fadeimage);
    type.Field("missiontext", &VarnManager::missiontext);
    type.Field("Icon", &VarnManager::Icon);
    type.Field("MissionsLevel", &VarnManager::MissionsLevel);
    type.Field("shottinghand1", &VarnManager::shottinghand1);
    type.Field("shottinghand2", &VarnManager::shottinghand2);

    type.Operation("MobileOn", &VarnManager::MobileOn);
    type.Operation("HeroMobile", &VarnManager::HeroMobile);
    type.Operation("MobileAnim", &VarnManager::MobileAnim);
    type.Operation("MobileClick", &VarnManager::MobileClick);
    type.Operation("GameAdsCrossClick", &VarnManager::GameAdsCrossClick);
    type.Operation("GameAdsReward", &VarnManager::GameAdsReward);
    type.Operation("GameAdsRewardClick", &VarnManager::GameAdsRewardClick);
    type.Operation("RewardCounterStop", &VarnManager::RewardCounterStop);
    type.Operation("RewardCounterStart", &VarnManager::RewardCounterStart);
    type.Operation("Adshow", &VarnManager::Adshow);
    type.Operation("FreeCoinReward", &VarnManager::FreeCoinReward);
    type.Operation("Missioncrossclick", &VarnManager::Missioncrossclick);
    type.Operation("MissionPanelSelect", &VarnManager::MissionPanelSelect);
    type.Operation("MissionHandler", &VarnManager::MissionHandler);
    type.Operation("mblmissioncal", &VarnManager::mblmissioncal);
    type.Operation("shottinglevelhand", &VarnManager::shottinglevelhand);
    type.Operation("MblOffAnim", &VarnManager::MblOffAnim);
    type.Operation("off", &VarnManager::off);
}

}  // namespace varn
