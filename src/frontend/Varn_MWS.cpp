/*
 * Walks the player through a chain of panels, storing each choice under its key before moving on.
 * Free roam goes from mode to weather to the loading panel, while survival goes from mode to level
 * type to environment and then leaves for another scene. Each back method undoes one step by
 * swapping two panels, except on the mode panel, where it loads the main menu.
 */
#include "frontend/Varn_MWS.h"

#include "frontend/ScreenKit.h"
#include "frontend/Varn_PSystem.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace varn {

void Varn_MWS::OnEnable() {
    Time::SetTimeScale(1.0f);
    mediation = AdsManager::instance;
    screen::ShowBalances(EarnDiamond, EarnGold);
}

// The mode is stored before it is judged, so picking 1 also writes 1 to the key, although it only
// raises the lock notice over the mode panel.
void Varn_MWS::ModeSelection(int mode) {
    keys::Write(keys::mode, mode);
    if (mode == kPlayableMode) {
        screen::Show(ModelPanel, false);
        screen::Show(WeatherPanel, true);
    } else if (mode == kSurvivalMode) {
        screen::Show(ModelPanel, false);
        screen::Show(SurvivalPanel, true);
    } else {
        screen::Show(ModeLockPanel, true);
    }
    screen::LogEvent("ModeSelection_" + std::to_string(keys::Read(keys::mode)));
}

void Varn_MWS::modeback() {
    Engine::Current().LoadScene(kMainMenu);
}

// Stores the index as given, with no range check, and shows the loading panel; no scene is loaded
// here.
void Varn_MWS::WeatherSelect(int weather) {
    keys::Write(keys::weather, weather);
    screen::Show(Loading, true);
    screen::LogEvent("WeatherSelection_" + std::to_string(keys::Read(keys::weather)));
}

void Varn_MWS::weatherback() {
    screen::Show(WeatherPanel, false);
    screen::Show(ModelPanel, true);
}

// Accepts 0 and 1. Anything else, such as 2 or -1, returns before the key, the panels or the log
// are touched.
void Varn_MWS::SurvivalSelection(int modeNo) {
    if (modeNo < 0 || modeNo >= kSurvivalModes) return;
    keys::Write(keys::ModeNo, modeNo);
    screen::Show(SurvivalPanel, false);
    screen::Show(EnvironmentPanel, true);
    screen::LogEvent("SurvivalSelection_" + std::to_string(modeNo));
}

void Varn_MWS::survivalback() {
    screen::Show(SurvivalPanel, false);
    screen::Show(ModelPanel, true);
}

// The creature selection is entered the one way the game knows, the effect component's jump;
// a screen without one loads the selection itself.
void Varn_MWS::EnvironmentSelect(int envNo) {
    if (envNo < 0 || envNo >= kEnvironments) return;
    // Stored before the scene change below, so the choice is already saved when the next scene
    // starts.
    keys::Write(keys::EnvNo, envNo);
    screen::LogEvent("EnvironmentSelection_" + std::to_string(envNo));
    if (Varn_PSystem* jump = Varn_PSystem::ins.Get()) {
        jump->Morva();
    } else {
        Engine::Current().LoadScene(Varn_PSystem::kAnimalSelectionScene);
    }
}

// Only the panels change; the stored survival choice stays until another one is picked.
void Varn_MWS::environmentback() {
    screen::Show(EnvironmentPanel, false);
    screen::Show(SurvivalPanel, true);
}

VARN_REGISTER(Varn_MWS, Component) {
    type.Field("EarnDiamond", &Varn_MWS::EarnDiamond);
    type.Field("EarnGold", &Varn_MWS::EarnGold);
    type.Field("ModelPanel", &Varn_MWS::ModelPanel);
    type.Field("Mode", &Varn_MWS::Mode);
    type.Field("ModeLockPanel", &Varn_MWS::ModeLockPanel);
    type.Field("WeatherPanel", &Varn_MWS::WeatherPanel);
    type.Field("Weather", &Varn_MWS::Weather);
    type.Field("Loading", &Varn_MWS::Loading);
    type.Operation("ModeSelection", &Varn_MWS::ModeSelection);
    type.Operation("modeback", &Varn_MWS::modeback);
    type.Operation("WeatherSelect", &Varn_MWS::WeatherSelect);
    type.Operation("weatherback", &Varn_MWS::weatherback);
    type.Field("SurvivalPanel", &Varn_MWS::SurvivalPanel);
    type.Field("EnvironmentPanel", &Varn_MWS::EnvironmentPanel);
    type.Operation("SurvivalSelection", &Varn_MWS::SurvivalSelection);
    type.Operation("survivalback", &Varn_MWS::survivalback);
    type.Operation("EnvironmentSelect", &Varn_MWS::EnvironmentSelect);
    type.Operation("environmentback", &Varn_MWS::environmentback);
}

}  // namespace varn
