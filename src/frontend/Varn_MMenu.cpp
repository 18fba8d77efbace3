/*
 * Runs the main menu's buttons over saved keys: a click either shows a panel, opens a store page,
 * quits, or writes a key and raises the reward loading panel. Enabling publishes the instance, and
 * starting then plays the music, fills in the balances and, once per install, stores default
 * settings. Rewards take two steps, a click that records which reward is pending and a separate
 * method that pays it. Creature unlocks all end in one helper that stores a 1 under the creature's
 * key.
 */
#include "frontend/Varn_MMenu.h"

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/app/Application.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/ServicesConfig.h"

namespace varn {

Ref<Varn_MMenu> Varn_MMenu::ins;

// Resets the time scale to 1, so a slowed or stopped clock does not carry over into the menu. The
// instance is set again on each enable, so it refers to the menu enabled last.
void Varn_MMenu::OnEnable() {
    Time::SetTimeScale(1.0f);
    ins = Ref<Varn_MMenu>(this);
    mediation = AdsManager::instance;
    screen::LogEvent("Morva_MainMenu");
}

void Varn_MMenu::OnStart() {
    // Music needs both a live source and at least one clip; without either the rest of the start
    // still runs.
    if (AudioSource* music = source.Get(); music != nullptr && !clip.empty()) {
        music->clip = clip[0];
        music->Play();
    }
    AddMoney();
    // Any nonzero value marks the defaults as written, so later starts leave the player's own
    // settings alone.
    if (keys::Read(keys::Firsttime) != 0) return;
    keys::Write(keys::Firsttime, 1);
    QualitySettings::SetQualityLevel(kFirstRunQuality);
    // The level is applied above and also stored, so the saved setting agrees with the one in
    // force.
    keys::Write(keys::Quality, kFirstRunQuality);
    // Written first as whole numbers and then as floats: the floats are what stays.
    for (const keys::FloatKey& volume : {keys::effectvolume, keys::bgvolume, keys::clickvolume}) {
        keys::Write(keys::IntKey{volume.name, 0}, 1);
        keys::Write(volume, 1.0f);
    }
}

void Varn_MMenu::AddMoney() {
    screen::ShowBalances(EarnDimond, EarnGold);
}

void Varn_MMenu::ShowAds() {
    screen::ShowInterstitial();
}

void Varn_MMenu::AdInter() {
    screen::ShowInterstitial();
}

void Varn_MMenu::Rateus() {
    Application::OpenURL(ServicesConfig::Current().links.storeProductPage);
}

void Varn_MMenu::MoreGames() {
    Application::OpenURL(ServicesConfig::Current().links.storeDeveloperPage);
}

void Varn_MMenu::ExistYes() {
    Application::Quit();
}

void Varn_MMenu::Drive() {}

void Varn_MMenu::LanguageFlagSelect(int /*index*/) {
    screen::Show(MainMenuPanel, true);
    screen::Show(SettingPanel, false);
}

// Uses the assigned visual or else the panel's child 0, and switches it on before the panel.
// Without a panel nothing happens.
void Varn_MMenu::ShowRewardLoading() {
    if (SceneObject* panel = RewardLoading.Get()) {
        SceneObject* visual = RewardLoadingVisual.Get() != nullptr ? RewardLoadingVisual.Get() : panel->Child(0);
        if (visual != nullptr) visual->SetActive(true);
        panel->SetActive(true);
    }
}

// Only notes reward 10 as pending and shows the panel; the balances change in FreeCoinReward.
void Varn_MMenu::FreeCoinClick() {
    screen::RewardPrefSet(kFreeCoinReward);
    ShowRewardLoading();
}

// Adds 100 to each currency, then refreshes the texts, which would otherwise keep the old amounts:
// 250 becomes 350 in the purse first and on screen after AddMoney.
void Varn_MMenu::FreeCoinReward() {
    keys::Purse::AddBoth(kFreeCoinAmount, kFreeCoinAmount);
    screen::Show(Diamond, true);
    screen::Show(Gold, true);
    AddMoney();
}

void Varn_MMenu::Unlock(const keys::IntKey& key) {
    keys::Write(key, 1);
    ShowRewardLoading();
}

// The digits in these names trail the key numbers by two: this one writes key 1, the Next variant
// key 2, Rewarded1 key 3 and Rewarded2 key 4.
void Varn_MMenu::PlayerSelectionRewarded() {
    Unlock(keys::MyPlayerUnlocked_1);
}
void Varn_MMenu::PlayerSelectionNextRewarded() {
    Unlock(keys::MyPlayerUnlocked_2);
}
void Varn_MMenu::PlayerSelectionRewarded1() {
    Unlock(keys::MyPlayerUnlocked_3);
}
void Varn_MMenu::PlayerSelectionRewarded2() {
    Unlock(keys::MyPlayerUnlocked_4);
}

// When ads are not allowed, this and its three siblings return before anything is shown or stored.
void Varn_MMenu::PlayerUnlock() {
    if (!screen::AdsAllowed()) return;
    screen::ShowInterstitial();
    PlayerSelectionRewarded();
}

void Varn_MMenu::PlayerUnlockByVideo() {
    if (!screen::AdsAllowed()) return;
    screen::ShowInterstitial();
    PlayerSelectionNextRewarded();
}

void Varn_MMenu::PlayerUnlock1() {
    if (!screen::AdsAllowed()) return;
    screen::ShowInterstitial();
    PlayerSelectionRewarded1();
}

void Varn_MMenu::PlayerUnlock2() {
    if (!screen::AdsAllowed()) return;
    screen::ShowInterstitial();
    PlayerSelectionRewarded2();
}

// The registered names are plain strings, so renaming a C++ member does not change the name it is
// registered under.
VARN_REGISTER(Varn_MMenu, Component) {
    type.Field("MainMenuPanel", &Varn_MMenu::MainMenuPanel);
    type.Field("SettingPanel", &Varn_MMenu::SettingPanel);
    type.Field("EarnDimond", &Varn_MMenu::EarnDimond);
    type.Field("EarnGold", &Varn_MMenu::EarnGold);
    type.Field("Diamond", &Varn_MMenu::Diamond);
    type.Field("Gold", &Varn_MMenu::Gold);
    type.Field("source", &Varn_MMenu::source);
    type.Field("RewardLoading", &Varn_MMenu::RewardLoading);
    type.Field("RewardLoadingVisual", &Varn_MMenu::RewardLoadingVisual);
    type.Operation("AddMoney", &Varn_MMenu::AddMoney);
    type.Operation("ShowAds", &Varn_MMenu::ShowAds);
    type.Operation("AdInter", &Varn_MMenu::AdInter);
    type.Operation("Rateus", &Varn_MMenu::Rateus);
    type.Operation("MoreGames", &Varn_MMenu::MoreGames);
    type.Operation("ExistYes", &Varn_MMenu::ExistYes);
    type.Operation("Drive", &Varn_MMenu::Drive);
    type.Operation("LanguageFlagSelect", &Varn_MMenu::LanguageFlagSelect);
    type.Operation("FreeCoinClick", &Varn_MMenu::FreeCoinClick);
    type.Operation("FreeCoinReward", &Varn_MMenu::FreeCoinReward);
    type.Operation("PlayerSelectionRewarded", &Varn_MMenu::PlayerSelectionRewarded);
    type.Operation("PlayerSelectionNextRewarded", &Varn_MMenu::PlayerSelectionNextRewarded);
    type.Operation("PlayerSelectionRewarded1", &Varn_MMenu::PlayerSelectionRewarded1);
    type.Operation("PlayerSelectionRewarded2", &Varn_MMenu::PlayerSelectionRewarded2);
    type.Operation("PlayerUnlock", &Varn_MMenu::PlayerUnlock);
    type.Operation("PlayerUnlockByVideo", &Varn_MMenu::PlayerUnlockByVideo);
    type.Operation("PlayerUnlock1", &Varn_MMenu::PlayerUnlock1);
    type.Operation("PlayerUnlock2", &Varn_MMenu::PlayerUnlock2);
    type.Instance(&Varn_MMenu::ins);
}

}  // namespace varn
