#pragma once

#include "platform/engine/Component.h"

namespace varn {

// What the traffic system keeps on each of its pooled cars: the lane it drives, how far
// along it is and how fast it goes. Only the traffic system moves it.
class TrafficCar : public Component {
    VARN_COMPONENT(TrafficCar)

    int lane = -1;
    float progress = 0.0f;
    float currentSpeed = 0.0f;
    bool driving = false;
    // Seconds before a car taken off the road may be spawned again.
    float cooldown = 0.0f;
};

}  // namespace varn
