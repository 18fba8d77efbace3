#include "scenes/MainMenuScene.h"

#include "frontend/PanelHandler.h"
#include "frontend/SoundManager.h"
#include "frontend/Varn_LoadScene.h"
#include "frontend/Varn_MMenu.h"
#include "frontend/Varn_SettingManager.h"
#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonEffect.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/FrontEndStartActivator.h"
#include "scenes/HeroSelectionScene.h"
#include "scenes/ModeWeatherScene.h"
#include "services/FirebaseHandler.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"

namespace varn {
namespace {

const Color kBackground(0.1f, 0.12f, 0.2f, 1.0f);
const Color kDialog(0.05f, 0.05f, 0.1f, 1.0f);

AudioSource& AddSource(Engine& engine, const char* name, bool loop) {
    AudioSource& source = engine.CreateObject(name).AddComponent<AudioSource>();
    source.loop = loop;
    return source;
}

Slider& AddSlider(FrontEndSceneKit& kit, const char* name, SceneObject& parent, Vec2 position) {
    SceneObject& track = kit.Box(name, parent, position, {420, 40}, Color(0.25f, 0.25f, 0.3f, 1.0f));
    Slider& slider = track.AddComponent<Slider>();
    return slider;
}

// The settings panel: music and sound on/off with their sliders and percentages, and the
// language flags that lead back to the menu.
void BuildSettings(FrontEndSceneKit& kit, SceneObject& canvas, Varn_MMenu& menu, AudioSource& music, AudioSource& click,
                   AudioSource& effects) {
    SceneObject& panel = kit.Panel("SettingPanel", canvas, kDialog, false);
    auto& settings = panel.AddComponent<Varn_SettingManager>();
    settings.SoundSettingPanel = ObjectRef(panel);
    settings.BGSound = Ref<AudioSource>(music);
    settings.ClickSound = Ref<AudioSource>(click);
    settings.EffectSound = Ref<AudioSource>(effects);
    kit.Label("Title", panel, "Settings", {0, 300}, {600, 80}, 48);

    kit.Label("MusicCaption", panel, "Music", {-420, 170}, {200, 60});
    settings.SliderM_Volume = Ref<Slider>(AddSlider(kit, "MusicSlider", panel, {0, 170}));
    settings.MVT = Ref<Text>(kit.Label("MusicValue", panel, "100", {290, 170}, {120, 60}));
    settings.MusicOnBtn = Ref<Button>(
        *kit.Button("MusicOn", panel, "Music on", {-160, 90}, settings.Self(), "MusicOnClick").GetComponent<Button>());
    settings.MusicOffBtn =
        Ref<Button>(*kit.Button("MusicOff", panel, "Music off", {160, 90}, settings.Self(), "MusicOffClick")
                         .GetComponent<Button>());

    kit.Label("SoundCaption", panel, "Sound", {-420, -10}, {200, 60});
    settings.SliderClick_Volume = Ref<Slider>(AddSlider(kit, "SoundSlider", panel, {0, -10}));
    settings.ClickVT = Ref<Text>(kit.Label("SoundValue", panel, "100", {290, -10}, {120, 60}));
    settings.SoundOnBtn = Ref<Button>(
        *kit.Button("SoundOn", panel, "Sound on", {-160, -90}, settings.Self(), "SoundOnClick").GetComponent<Button>());
    settings.SoundOffBtn =
        Ref<Button>(*kit.Button("SoundOff", panel, "Sound off", {160, -90}, settings.Self(), "SoundOffClick")
                         .GetComponent<Button>());

    // The flags carry a language number that nothing reads; each one returns to the menu.
    kit.Label("LanguageCaption", panel, "Language", {0, -190}, {400, 50}, 28);
    static constexpr const char* kFlags[] = {"FlagA", "FlagB", "FlagC"};
    static constexpr const char* kLanguages[] = {"English", "Deutsch", "Italiano"};
    for (int flag = 0; flag < 3; ++flag) {
        kit.Button(kFlags[flag], panel, kLanguages[flag], {-320.0f + 320.0f * flag, -270}, menu.Self(),
                   "LanguageFlagSelect", flag);
    }
    menu.SettingPanel = ObjectRef(panel);
}

// The survival mode's creatures that an advert unlocks, by the key each one sets; the panel
// names what the last press unlocked.
void BuildUnlocks(FrontEndSceneKit& kit, SceneObject& parent, Varn_MMenu& menu) {
    struct Unlock {
        const char* name;
        const char* operation;
        const char* creature;
        keys::IntKey key;
    };
    static const Unlock kUnlocks[] = {
        {"Unlock1", "PlayerUnlock", "Bear", keys::MyPlayerUnlocked_1},
        {"Unlock2", "PlayerUnlockByVideo", "Bison", keys::MyPlayerUnlocked_2},
        {"Unlock3", "PlayerUnlock1", "Wolf", keys::MyPlayerUnlocked_3},
        {"Unlock4", "PlayerUnlock2", "Lion", keys::MyPlayerUnlocked_4},
    };
    SceneObject& panel = kit.Panel("UnlockPanel", parent, kDialog, false);
    kit.Label("Title", panel, "Unlock creatures", {0, 280}, {800, 80}, 44);
    Text& result = kit.Label("Result", panel, "Watch an advert to unlock a creature", {0, 200}, {1000, 60}, 30);
    const Ref<Text> resultRef(result);
    for (int i = 0; i < 4; ++i) {
        const Unlock& unlock = kUnlocks[i];
        SceneObject& button = kit.Button(unlock.name, panel, std::string("Unlock the ") + unlock.creature,
                                         {0, 100.0f - 100.0f * i}, menu.Self(), unlock.operation);
        ButtonEffect& effect = FrontEndSceneKit::Effect(button);
        effect.note = resultRef;
        effect.noteKey = unlock.key.name;
        effect.noteWhenSet = std::string("The ") + unlock.creature + " is unlocked";
        effect.noteOtherwise = std::string("No advert now: the ") + unlock.creature + " stays locked";
    }
    kit.ActionButton("Close", panel, "Close", {0, -300}, {}, {panel.Self()});
}

}  // namespace

void MainMenuScene::Build(Engine& engine) {
    engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
    engine.CreateObject("RewardedAds").AddComponent<RewardedVideoAdz>();
    AudioSource& music = AddSource(engine, "Music", true);
    AudioSource& click = AddSource(engine, "ClickSound", false);
    AudioSource& effects = AddSource(engine, "EffectSound", false);
    FrontEndSceneKit kit(engine);
    SceneObject& canvas = kit.Canvas();
    SceneObject& menuObject = engine.CreateObject("MainMenu");
    auto& menu = menuObject.AddComponent<Varn_MMenu>();
    // The sound manager comes in after the menu's first-run defaults.
    SceneObject& soundObject = engine.CreateObject("SoundManager");
    soundObject.SetActive(false);
    auto& sound = soundObject.AddComponent<SoundManager>();
    sound.Volume = Ref<AudioSource>(music);
    sound.Sound = Ref<AudioSource>(click);
    sound.effectSound = Ref<AudioSource>(effects);
    menuObject.AddComponent<FrontEndStartActivator>().target = ObjectRef(soundObject);
    menu.source = Ref<AudioSource>(music);

    SceneObject& main = kit.Panel("MainMenuPanel", canvas, kBackground);
    menu.MainMenuPanel = ObjectRef(main);
    kit.Label("Title", main, "VARN", {0, 300}, {900, 140}, 96);
    const FrontEndSceneKit::Purses purses = kit.PurseLabels(main);
    menu.EarnDimond = Ref<Text>(purses.diamonds);
    menu.EarnGold = Ref<Text>(purses.gold);
    menu.Diamond = ObjectRef(purses.diamondBurst);
    menu.Gold = ObjectRef(purses.goldBurst);

    // Play: the loading screen into the mode and weather screen.
    SceneObject& loading = kit.Panel("Loading", canvas, Color::Black(), false);
    auto& loader = loading.AddComponent<Varn_LoadScene>();
    loader.gameplay = false;
    loader.GameScene = ModeWeatherScene::kName;
    loader.loading = ObjectRef(loading);
    kit.Label("Caption", loading, "Loading", {0, 100}, {600, 80}, 48);
    loader.loadingBar = ObjectRef(kit.Bar("LoadingBar", loading, {0, 0}, {800, 40}));
    loader.loadingText = Ref<Text>(kit.Label("LoadingText", loading, "", {0, -80}, {400, 60}, 35));

    ObjectRef loadingRef(loading);
    kit.ActionButton("PlayButton", main, "Play", {0, 120}, {loadingRef});
    kit.Button("DriveButton", main, "Drive", {0, 120}, menu.Self(), "Drive").SetActive(false);
    kit.Button("FreeCoinButton", main, "Free Cash + Gold", {-340, 20}, menu.Self(), "FreeCoinClick");
    BuildSettings(kit, canvas, menu, music, click, effects);
    ObjectRef settingsRef = menu.SettingPanel;
    ObjectRef mainRef(main);
    kit.ActionButton("SettingsButton", main, "Settings", {0, 20}, {settingsRef});
    const ObjectRef heroesLoading(
        kit.SceneLoading("HeroesLoading", canvas, "Loading the heroes", HeroSelectionScene::kName, /*back=*/false));
    kit.ActionButton("HeroesButton", main, "Heroes", {0, -180}, {heroesLoading});
    kit.Button("RateButton", main, "Rate us", {340, 20}, menu.Self(), "Rateus");
    kit.Button("MoreGamesButton", main, "More games", {-340, -80}, menu.Self(), "MoreGames");
    SceneObject& creatures = kit.ActionButton("CreaturesButton", main, "Creatures", {0, -80}, {});

    SceneObject& exitDialog = kit.Panel("ExitDialog", canvas, kDialog, false);
    kit.Label("Question", exitDialog, "Leave the game?", {0, 100}, {800, 80}, 44);
    kit.Button("YesButton", exitDialog, "Yes", {-180, -40}, menu.Self(), "ExistYes");
    ObjectRef exitRef(exitDialog);
    kit.ActionButton("NoButton", exitDialog, "No", {180, -40}, {}, {exitRef});
    kit.ActionButton("ExitButton", main, "Exit", {340, -80}, {exitRef});

    // Over the whole menu, so nothing of it can be pressed while the panel is open.
    BuildUnlocks(kit, canvas, menu);
    ObjectRef unlocksRef(*canvas.FindChild("UnlockPanel"));
    FrontEndSceneKit::Effect(creatures).show = {unlocksRef};

    // While a dialog is open the menu under it is hidden as well, so none of its buttons can
    // be reached through the dialog.
    for (SceneObject* dialog : {canvas.FindChild("UnlockPanel"), &exitDialog}) {
        if (dialog != nullptr) dialog->AddComponent<PanelHandler>().Panels = {ObjectRef(main)};
    }

    RewardedLoadingAds& rewarded = RewardedLoadingAds::CreatePanel(&canvas, /*game=*/false);
    menu.RewardLoading = ObjectRef(rewarded.Object());
    menu.RewardLoadingVisual = ObjectRef(rewarded.Object().Child(0));

    // Every button clicks on the click source, at the volume the settings gave it.
    click.clip = AudioClip::Create("click", 0.1f);
    const Ref<AudioSource> clickRef(click);
    std::vector<Button*> buttons;
    engine.FindObjectsOfType(buttons, /*includeInactive=*/true);
    for (Button* button : buttons) FrontEndSceneKit::Effect(button->Object()).sound = clickRef;
    FillKit(engine);
}

void MainMenuScene::FillKit(Engine& engine) {
    if (auto* menu = engine.FindObjectOfType<Varn_MMenu>(true))
        menu->clip.push_back(AudioClip::Create("menu_theme", 90.0f));
}

}  // namespace varn
