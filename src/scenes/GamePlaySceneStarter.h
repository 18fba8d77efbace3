#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace varn {

class Engine;

// Starts the open world with the hero already in a vehicle, for pictures and demos: once the
// world manager has placed the hero it boards the Vintage ("car") or the first helicopter
// ("heli", which then climbs a little and hovers). The game itself never loads these scenes;
// `varn screenshot OpenWorldInCar car.png --seconds 8` pictures the driving view.
class GamePlaySceneStarter : public Component {
    VARN_COMPONENT(GamePlaySceneStarter)

    static constexpr const char* kInCarName = "OpenWorldInCar";
    static constexpr int kInCarIndex = 95;
    static constexpr const char* kInHelicopterName = "OpenWorldInHelicopter";
    static constexpr int kInHelicopterIndex = 96;

    std::string vehicle = "car";

    void OnStart() override;

    static void BuildInCar(Engine& engine);
    static void BuildInHelicopter(Engine& engine);

private:
    Sequence Board();
};

}  // namespace varn
