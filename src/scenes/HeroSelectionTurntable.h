#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Turns the hero selection's model stand slowly round its upright axis, so every side of the
// shown form passes the camera.
class HeroSelectionTurntable : public Component {
    VARN_COMPONENT(HeroSelectionTurntable)

    float degreesPerSecond = 30.0f;

    void Update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace varn
