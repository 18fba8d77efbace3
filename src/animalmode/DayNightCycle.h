#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"

namespace varn {

class Material;

// Moves the ambient light, the fog colour and the sky's exposure along a repeating day of
// `dayDuration` seconds of game time.
class DayNightCycle : public Component {
    VARN_COMPONENT(DayNightCycle)

    float dayDuration = 120.0f;
    Gradient ambientGradient;
    Gradient fogGradient;
    // Empty: the sky the scene shows.
    std::shared_ptr<Material> proceduralSkybox;

    void Update() override;

    float Time() const { return time_; }
    // Where in the day the cycle is, 0 up to 1.
    float DayFraction() const;

private:
    float time_ = 0.0f;
};

}  // namespace varn
