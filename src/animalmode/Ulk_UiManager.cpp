/*
 * Drives an animal level's panels, its reward and the moves between scenes. Buttons and other code
 * reach it through the registered operations or through `instance`, which OnCreate sets. Its state
 * lies mostly in the saved keys: ModeNo picks the mode, while Level_1 and Level1_Unlocked hold the
 * progress that CanAdvance tests and Advance writes. The level-ending operations change those keys
 * first and then load a scene by index. Delayed work, such as the break panel or the late
 * completion, runs as sequences beside the per-frame Update.
 */
#include "animalmode/Ulk_UiManager.h"

#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace varn {
namespace {

// Does nothing when the reference resolves to no object, so a scene may leave out panels it
// doesn't use.
void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

// The shared gate for interstitials here: nothing is shown without an ads manager or when the
// RemoveAds key reads 1.
void RequestInterstitial() {
    if (AdsManager::instance && keys::Read(keys::RemoveAds) != 1) AdsManager::instance->ShowInterstitial();
}

}  // namespace

Ref<Ulk_UiManager> Ulk_UiManager::instance;

VARN_REGISTER(Ulk_UiManager, Component) {
    type.Field("fadeIn", &Ulk_UiManager::fadeIn);
    type.Field("levelPause", &Ulk_UiManager::levelPause);
    type.Field("levelComplete", &Ulk_UiManager::levelComplete);
    type.Field("levelFailed", &Ulk_UiManager::levelFailed);
    type.Field("LoadingPanel", &Ulk_UiManager::LoadingPanel);
    type.Field("Wolfhealthbar", &Ulk_UiManager::Wolfhealthbar);
    type.Field("LoadingBreakPanel", &Ulk_UiManager::LoadingBreakPanel);
    type.Field("minMap", &Ulk_UiManager::minMap);
    type.Field("KillCounter", &Ulk_UiManager::KillCounter);
    type.Field("skiplLevelPause", &Ulk_UiManager::skiplLevelPause);
    type.Field("SkipCutsceneBool", &Ulk_UiManager::SkipCutsceneBool);
    type.Field("bgMusic", &Ulk_UiManager::bgMusic);
    type.Field("btnClickedSound", &Ulk_UiManager::btnClickedSound);
    type.Field("Attack1", &Ulk_UiManager::Attack1);
    type.Field("Attack2", &Ulk_UiManager::Attack2);
    type.Field("Attack3", &Ulk_UiManager::Attack3);
    type.Field("WolfHud", &Ulk_UiManager::WolfHud);
    // timer and timeInterval are registered through their getters, since the fields behind them
    // are private.
    type.Property("timer", &Ulk_UiManager::Timer);
    type.Property("timeInterval", &Ulk_UiManager::TimeInterval);
    type.Field("LevelPayText", &Ulk_UiManager::LevelPayText);
    type.Operation("Ulk_LevelComplete", &Ulk_UiManager::Ulk_LevelComplete);
    type.Operation("Ulk_LevelFailed", &Ulk_UiManager::Ulk_LevelFailed);
    type.Operation("Ulk_LevelPause", &Ulk_UiManager::Ulk_LevelPause);
    type.Operation("Ulk_LevelResume", &Ulk_UiManager::Ulk_LevelResume);
    type.Operation("Ulk_NextLevel", &Ulk_UiManager::Ulk_NextLevel);
    type.Operation("Ulk_RestartLevel", &Ulk_UiManager::Ulk_RestartLevel);
    type.Operation("Ulk_CompleteHome", &Ulk_UiManager::Ulk_CompleteHome);
    type.Operation("Ulk_PauseHome", &Ulk_UiManager::Ulk_PauseHome);
    type.Operation("OnSkipLevelBtn", &Ulk_UiManager::OnSkipLevelBtn);
    type.Operation("OnSkiplevelReward", &Ulk_UiManager::OnSkiplevelReward);
    type.Operation("LevelCompleteCalled", &Ulk_UiManager::LevelCompleteCalled);
    type.Operation("ShowInter", &Ulk_UiManager::ShowInter);
    // The registered name differs from the method's because OnStart is also the name of the
    // engine's start hook. Scene data that uses "OnStart" depends on this string.
    type.Operation("OnStart", &Ulk_UiManager::OnStartButton);
    type.Instance(&Ulk_UiManager::instance);
}

// Mode 0 shows the map and the kill counter and mode 1 hides them. In another mode both keep the
// state the scene gave them.
void Ulk_UiManager::OnCreate() {
    instance = Ref<Ulk_UiManager>(this);
    const int mode = keys::Read(keys::ModeNo);
    if (mode == 0 || mode == 1) {
        SetActive(minMap, mode == 0);
        SetActive(KillCounter, mode == 0);
    }
}

// Counts only in mode 1. With the default interval of 120 s, the break panel opens once the summed
// frame times reach 120.
void Ulk_UiManager::Update() {
    if (keys::Read(keys::ModeNo) != 1) return;
    timer_ += Time::DeltaTime();
    if (timer_ >= timeInterval_) {
        StartSequence(BreakPanel());
        // Reset as soon as the sequence starts, not when the panel closes, so the panel's 4 s
        // count towards the next interval. Time past the interval is dropped rather than carried
        // over.
        timer_ = 0.0f;
    }
}

Sequence Ulk_UiManager::BreakPanel() {
    SetActive(LoadingBreakPanel, true);
    co_await WaitSeconds(kBreakPanelSeconds);
    SetActive(LoadingBreakPanel, false);
}

void Ulk_UiManager::Click() {
    if (AudioSource* click = btnClickedSound.Get()) click->Play();
}

// Pays the reward and then opens the panel. LevelCompleteCalled reaches this after a delay, while
// a direct call pays at once.
void Ulk_UiManager::Ulk_LevelComplete() {
    SetActive(Wolfhealthbar, false);
    // Must come before the text is built, which reads TotalCash back. With 300 cash before and the
    // full reward added, the panel says "+200 cash (you have 500)".
    keys::Purse::Add(keys::TotalCash, kLevelReward);
    if (Text* pay = LevelPayText.Get()) {
        pay->text =
            "+" + std::to_string(kLevelReward) + " cash (you have " + std::to_string(keys::Read(keys::TotalCash)) + ")";
    }
    RequestInterstitial();
    SetActive(levelComplete, true);
}

void Ulk_UiManager::Ulk_LevelFailed() {
    SetActive(levelFailed, true);
}

void Ulk_UiManager::Ulk_LevelPause() {
    SetActive(levelPause, true);
    Click();
    Engine::Current().SetTimeScale(0.0f);
}

void Ulk_UiManager::Ulk_LevelResume() {
    Engine::Current().SetTimeScale(1.0f);
    Click();
    SetActive(levelPause, false);
}

// Both conditions must hold: mode 0 and a current level of at most 18. Level 18 can therefore
// still advance to 19, but 19 cannot advance further.
bool Ulk_UiManager::CanAdvance() {
    return keys::Read(keys::ModeNo) == 0 && keys::Read(keys::Level_1) <= kLastAdvancingLevel;
}

// Moves the saved progress on by one level without checking the limit, so callers ask CanAdvance
// first.
void Ulk_UiManager::Advance() {
    const int level = keys::Read(keys::Level_1);
    const int unlocked = keys::Read(keys::Level1_Unlocked);
    // Only playing the newest level unlocks another. At level 5 with 5 unlocked, both become 6;
    // replaying level 3 with 5 unlocked leaves 5 and moves the current level to 4.
    if (level >= unlocked) keys::Write(keys::Level1_Unlocked, keys::Purse::Sum(unlocked, 1));
    keys::Write(keys::Level_1, keys::Purse::Sum(level, 1));
}

void Ulk_UiManager::Ulk_NextLevel() {
    Click();
    if (!CanAdvance()) {
        Engine::Current().LoadScene(kMenuScene);
        return;
    }
    // The keys are written before the load is requested, so the level scene finds the new level
    // number in them.
    Advance();
    Engine::Current().LoadScene(kLevelScene);
}

void Ulk_UiManager::Ulk_RestartLevel() {
    // Ulk_LevelPause sets the time scale to 0, and leaving from the pause panel bypasses
    // Ulk_LevelResume, so the scale is restored here. Ulk_PauseHome and OnSkipLevelBtn do the
    // same.
    Engine::Current().SetTimeScale(1.0f);
    Click();
    RequestInterstitial();
    Engine::Current().LoadScene(kLevelScene);
}

void Ulk_UiManager::Ulk_CompleteHome() {
    Click();
    // Going home after a win still counts the level, just as Ulk_NextLevel does.
    if (CanAdvance()) Advance();
    Engine::Current().LoadScene(kMenuScene);
}

void Ulk_UiManager::Ulk_PauseHome() {
    Engine::Current().SetTimeScale(1.0f);
    Click();
    RequestInterstitial();
    Engine::Current().LoadScene(kMenuScene);
}

void Ulk_UiManager::OnSkipLevelBtn() {
    Engine::Current().SetTimeScale(1.0f);
    Click();
    // Only shows the loading panel for a while; the progress itself moves in OnSkiplevelReward.
    StartSequence(SkipPanel());
}

Sequence Ulk_UiManager::SkipPanel() {
    skiplLevelPause = true;
    SetActive(LoadingPanel, true);
    co_await WaitSeconds(kSkipPanelSeconds);
    SetActive(LoadingPanel, false);
}

void Ulk_UiManager::OnSkiplevelReward() {
    if (!CanAdvance()) {
        Engine::Current().LoadScene(kMenuScene);
        return;
    }
    Log::Info("SkipLevelReward");
    Advance();
    // Goes to the loading scene, unlike Ulk_NextLevel, which loads the level scene directly.
    Engine::Current().LoadScene(kLoadingScene);
}

void Ulk_UiManager::LevelCompleteCalled() {
    StartSequence(CompleteLater());
}

Sequence Ulk_UiManager::CompleteLater() {
    co_await WaitSeconds(4.0f);
    Ulk_LevelComplete();
}

void Ulk_UiManager::ShowInter() {
    RequestInterstitial();
}

void Ulk_UiManager::OnStartButton() {
    SceneObject* hud = WolfHud.Get();
    if (!hud) return;
    // The weapon launcher's show-HUD switch, reached by name: the launcher belongs to the weapon
    // package and is not a dependency of this mode.
    for (std::size_t i = 0; i < hud->ComponentCount(); ++i) {
        Component* component = hud->ComponentAt(i);
        if (!component) continue;
        const FieldInfo* field = component->Type().FindField("showHud");
        // The kind is checked because the setter is handed a bool. The loop goes on after a match,
        // so each component on the HUD object with such a field is switched on.
        if (field && field->kind == ValueKind::Bool) field->set(*component, Value(true));
    }
}

}  // namespace varn
