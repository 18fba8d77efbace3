#pragma once

namespace varn {

// Build scene 6, data/scenes/Varn_ModeWeather.scene: the mode and weather screen, reached from the main menu through a
// loading screen: mode 0 opens the weather list, the other modes show their lock notice; a weather opens the loading
// screen into the open world.
class ModeWeatherScene {
public:
    static constexpr int kIndex = 6;
    static constexpr const char* kName = "Varn_ModeWeather";
    static constexpr int kModes = 3;
    static constexpr int kWeathers = 3;
};

}  // namespace varn
