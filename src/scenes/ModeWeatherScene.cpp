/*
 * Builds the mode and weather screen in code. One Varn_MWS component owns the flow: the buttons
 * name its operations as text, and it gets references to the panels, the mode and weather buttons
 * and the purse labels. The panels for modes, the lock notice, weathers, survival and environments
 * share one root under the canvas. The loading panel hangs on the canvas itself and carries the
 * loader that leads into the open world.
 */
#include "scenes/ModeWeatherScene.h"

#include <string>

#include "frontend/NewButtonsActive.h"
#include "frontend/Varn_LoadScene.h"
#include "frontend/Varn_MWS.h"
#include "frontend/Varn_PSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/MainMenuScene.h"
#include "services/FirebaseHandler.h"

namespace varn {
namespace {
const Color kBackground(0.08f, 0.14f, 0.18f, 1.0f);
const Color kDialog(0.05f, 0.05f, 0.1f, 1.0f);
const Color kLocked(0.3f, 0.3f, 0.34f, 1.0f);
// The lists lie on the screen's background, under its purses.
const Color kSeeThrough(0.0f, 0.0f, 0.0f, 0.0f);
constexpr const char* kModeCaptions[ModeWeatherScene::kModes] = {"Free roam", "Story - locked", "Survival"};
// Runs parallel to kModeCaptions by mode number. It decides only the button's colour, so a caption
// that says "locked" has to be changed together with it.
constexpr bool kModeReady[ModeWeatherScene::kModes] = {true, false, true};
constexpr const char* kWeatherCaptions[ModeWeatherScene::kWeathers] = {"Sunny", "Rain", "Night"};
constexpr const char* kSurvivalCaptions[Varn_MWS::kSurvivalModes] = {"Levels", "Endless"};
constexpr const char* kEnvironmentCaptions[Varn_MWS::kEnvironments] = {"Forest", "Desert", "Snow"};

// A list of buttons under a title, one per choice, each calling `operation` with its number,
// and a back button.
void BuildChoices(FrontEndSceneKit& kit, SceneObject& panel, const char* title, const char* const* captions, int count,
                  Varn_MWS& screen, const char* operation, const char* back) {
    // The operation names are plain text, so a misspelt one is not caught when compiling.
    kit.Label("Title", panel, title, {0, 300}, {900, 80}, 48);
    for (int choice = 0; choice < count; ++choice) {
        const std::string name = "Choice" + std::to_string(choice);
        // Choices stand 110 apart from y 140 downwards: three of them lie at 140, 30 and -80,
        // clear of the back button at -260. A fifth would lie at -300, past it.
        kit.Button(name.c_str(), panel, captions[choice], {0, 140.0f - 110.0f * static_cast<float>(choice)},
                   screen.Self(), operation, choice);
    }
    kit.Button("BackButton", panel, "Back", {0, -260}, screen.Self(), back);
}
}  // namespace

void ModeWeatherScene::Build(Engine& engine) {
    engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
    FrontEndSceneKit kit(engine);
    SceneObject& canvas = kit.Canvas();
    auto& screen = engine.CreateObject("ModeWeather").AddComponent<Varn_MWS>();
    SceneObject& root = kit.Panel("Screen", canvas, kBackground);
    // The purse labels belong to the root, not to one of the lists, so they do not depend on which
    // list is open.
    const FrontEndSceneKit::Purses purses = kit.PurseLabels(root);
    screen.EarnDiamond = Ref<Text>(purses.diamonds);
    screen.EarnGold = Ref<Text>(purses.gold);

    SceneObject& modes = kit.Panel("ModelPanel", root, kSeeThrough);
    kit.Label("Title", modes, "Choose a mode", {0, 300}, {800, 80}, 48);
    static constexpr const char* kModeNames[kModes] = {"Mode0", "Mode1", "Mode2"};
    for (int mode = 0; mode < kModes; ++mode) {
        // Every mode's button calls ModeSelection with its number, a greyed one too, so what a
        // press on mode 1 does is decided there.
        SceneObject& button = kit.Button(kModeNames[mode], modes, kModeCaptions[mode], {0, 140.0f - 110.0f * mode},
                                         screen.Self(), "ModeSelection", mode);
        // A mode that is not ready looks it: greyed, its caption says so.
        if (!kModeReady[mode]) button.GetComponent<Image>()->color = kLocked;
        // Added in mode order, so an index into Mode is the mode's number.
        screen.Mode.push_back(ObjectRef(button));
    }
    kit.Button("BackButton", modes, "Back", {0, -260}, screen.Self(), "modeback");
    screen.ModelPanel = ObjectRef(modes);

    SceneObject& lock = kit.Panel("ModeLockPanel", root, kDialog, false);
    kit.Label("Notice", lock, "This mode is coming soon", {0, 60}, {900, 80}, 40);
    ObjectRef lockRef(lock);
    kit.ActionButton("OkButton", lock, "OK", {0, -80}, {}, {lockRef});
    // The notice's own OK button and the screen hold references to the same panel.
    screen.ModeLockPanel = lockRef;

    SceneObject& weathers = kit.Panel("WeatherPanel", root, kSeeThrough, false);
    kit.Label("Title", weathers, "Choose the weather", {0, 300}, {800, 80}, 48);
    static constexpr const char* kWeatherNames[kWeathers] = {"Weather0", "Weather1", "Weather2"};
    for (int weather = 0; weather < kWeathers; ++weather) {
        // The position in Weather is again the number that the button passes to WeatherSelect.
        screen.Weather.push_back(
            ObjectRef(kit.Button(kWeatherNames[weather], weathers, kWeatherCaptions[weather],
                                 {0, 140.0f - 110.0f * weather}, screen.Self(), "WeatherSelect", weather)));
    }
    kit.Button("BackButton", weathers, "Back", {0, -260}, screen.Self(), "weatherback");
    screen.WeatherPanel = ObjectRef(weathers);

    SceneObject& survival = kit.Panel("SurvivalPanel", root, kSeeThrough, false);
    BuildChoices(kit, survival, "Survival: how to play", kSurvivalCaptions, Varn_MWS::kSurvivalModes, screen,
                 "SurvivalSelection", "survivalback");
    screen.SurvivalPanel = ObjectRef(survival);
    // The survival mode is new: its button wears a badge until its questions have been opened.
    if (SceneObject* survivalButton = modes.FindChild("Mode2")) {
        // The badge is found through the name "Mode2" given to the button above. Under another
        // name the lookup would fail and the badge would be left out without a message.
        SceneObject& badge = kit.Box("NewBadge", *survivalButton, {120, 30}, {70, 30}, Color(0.9f, 0.2f, 0.2f, 1.0f));
        // The badge covers part of the button. Without this it would catch the presses meant for
        // the button beneath it.
        badge.GetComponent<Image>()->raycastTarget = false;
        kit.Label("Label", badge, "New", {0, 0}, {70, 30}, 20);
        // The component sits on the survival panel, not on the badge, because it is the panel's
        // opening that counts.
        survival.AddComponent<NewButtonsActive>().newBtn = ObjectRef(badge);
    }
    SceneObject& environments = kit.Panel("EnvironmentPanel", root, kSeeThrough, false);
    BuildChoices(kit, environments, "Survival: where", kEnvironmentCaptions, Varn_MWS::kEnvironments, screen,
                 "EnvironmentSelect", "environmentback");
    screen.EnvironmentPanel = ObjectRef(environments);
    // The way into the survival mode's creature selection.
    engine.CreateObject("Effects").AddComponent<Varn_PSystem>();

    SceneObject& loading = kit.Panel("Loading", canvas, Color::Black(), false);
    // The loader is a component of the very panel it refers to as its loading screen, and the
    // screen component below gets a reference to that panel too.
    auto& loader = loading.AddComponent<Varn_LoadScene>();
    loader.gameplay = true;
    // The scene is given by name and must match the name in the build list.
    loader.GameScene = MainMenuScene::kGameplayScene;
    loader.loading = ObjectRef(loading);
    kit.Label("Caption", loading, "Entering the city", {0, 100}, {800, 80}, 48);
    loader.loadingBar = ObjectRef(kit.Bar("LoadingBar", loading, {0, 0}, {800, 40}));
    loader.loadingText = Ref<Text>(kit.Label("LoadingText", loading, "", {0, -80}, {400, 60}, 35));
    screen.Loading = ObjectRef(loading);
}

}  // namespace varn
