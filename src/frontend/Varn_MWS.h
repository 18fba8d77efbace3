#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AdsManager;
class Text;

// The mode and weather screen: mode 0 is the one playable mode and opens the weather list;
// a weather opens the loading screen into the open world.
class Varn_MWS : public Component {
    VARN_COMPONENT(Varn_MWS)

    static constexpr int kPlayableMode = 0;
    static constexpr const char* kMainMenu = "Dorn_MainMenu";

    Ref<Text> EarnDiamond;
    Ref<Text> EarnGold;
    ObjectRef ModelPanel;
    std::vector<ObjectRef> Mode;
    ObjectRef ModeLockPanel;
    ObjectRef WeatherPanel;
    std::vector<ObjectRef> Weather;
    ObjectRef Loading;
    Ref<AdsManager> mediation;

    void OnEnable() override;

    void ModeSelection(int mode);
    void modeback();
    void WeatherSelect(int weather);
    void weatherback();
};

}  // namespace varn
