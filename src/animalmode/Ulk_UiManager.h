#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Text;

// The level interface of an animal level: the complete, failed and pause panels, the level
// reward, moving on to the next level, restart, home, the level skip, the endless mode's break
// panel and the interstitials at the level's end points.
class Ulk_UiManager : public Component {
    VARN_COMPONENT(Ulk_UiManager)

    static constexpr int kMenuScene = 1;
    static constexpr int kLoadingScene = 3;
    static constexpr int kLevelScene = 5;
    static constexpr int kLastAdvancingLevel = 18;
    static constexpr int kLevelReward = 200;
    static constexpr float kBreakPanelSeconds = 4.0f;
    static constexpr float kSkipPanelSeconds = 4.0f;

    static Ref<Ulk_UiManager> instance;

    ObjectRef fadeIn;
    ObjectRef levelPause;
    ObjectRef levelComplete;
    ObjectRef levelFailed;
    ObjectRef LoadingPanel;
    ObjectRef Wolfhealthbar;
    ObjectRef LoadingBreakPanel;
    ObjectRef minMap;
    ObjectRef KillCounter;
    bool skiplLevelPause = false;
    bool SkipCutsceneBool = false;
    Ref<AudioSource> bgMusic;
    Ref<AudioSource> btnClickedSound;
    int Attack1 = 1;
    int Attack2 = 1;
    int Attack3 = 1;
    ObjectRef WolfHud;
    // What the level-complete panel says the level paid, and the cash after it.
    Ref<Text> LevelPayText;

    void OnCreate() override;
    void Update() override;

    void Ulk_LevelComplete();
    void Ulk_LevelFailed();
    void Ulk_LevelPause();
    void Ulk_LevelResume();
    void Ulk_NextLevel();
    void Ulk_RestartLevel();
    void Ulk_CompleteHome();
    void Ulk_PauseHome();
    void OnSkipLevelBtn();
    void OnSkiplevelReward();
    void LevelCompleteCalled();
    void ShowInter();
    // The "OnStart" button (not the engine's start hook): shows the weapon launcher's HUD.
    void OnStartButton();

    float Timer() const { return timer_; }
    float TimeInterval() const { return timeInterval_; }

private:
    static bool CanAdvance();
    static void Advance();
    void Click();
    Sequence BreakPanel();
    Sequence SkipPanel();
    Sequence CompleteLater();

    float timer_ = 0.0f;
    float timeInterval_ = 120.0f;
};

}  // namespace varn
