#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AdsManager;
class Text;

// The mode and weather screen: mode 0 (free roam) opens the weather list, whose weathers open
// the loading screen into the open world; the survival mode asks for levels or endless play
// ("ModeNo") and an environment ("EnvNo") and goes on to the creature selection. Any other
// mode shows the lock notice.
class Varn_MWS : public Component {
    VARN_COMPONENT(Varn_MWS)

    static constexpr int kPlayableMode = 0;
    static constexpr int kSurvivalMode = 2;
    static constexpr int kSurvivalModes = 2;
    static constexpr int kEnvironments = 3;
    static constexpr const char* kMainMenu = "Dorn_MainMenu";

    Ref<Text> EarnDiamond;
    Ref<Text> EarnGold;
    ObjectRef ModelPanel;
    std::vector<ObjectRef> Mode;
    ObjectRef ModeLockPanel;
    ObjectRef WeatherPanel;
    std::vector<ObjectRef> Weather;
    ObjectRef Loading;
    // The survival mode's two questions: levels (0) or endless (1), then the environment.
    ObjectRef SurvivalPanel;
    ObjectRef EnvironmentPanel;
    Ref<AdsManager> mediation;

    void OnEnable() override;

    void ModeSelection(int mode);
    void modeback();
    void WeatherSelect(int weather);
    void weatherback();
    void SurvivalSelection(int modeNo);
    void survivalback();
    void EnvironmentSelect(int envNo);
    void environmentback();
};

}  // namespace varn
