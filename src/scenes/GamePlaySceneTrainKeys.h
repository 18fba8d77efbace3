#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Slider;

// Drives the train from the keyboard: W opens the throttle (starting the engine first when it
// is off) and S closes it, through the cab's own throttle slider, so the slider, the lever
// and the speed all follow as if it had been dragged. On the train's cab canvas.
class GamePlaySceneTrainKeys : public Component {
    VARN_COMPONENT(GamePlaySceneTrainKeys)

    // Throttle units per second while a key is held (the slider runs -5 to 30).
    static constexpr float kThrottlePerSecond = 12.0f;

    Ref<Slider> throttle;
    ObjectRef throttlePanel;  // up while the engine runs
    ObjectRef startButton;

    void Update() override;
};

}  // namespace varn
