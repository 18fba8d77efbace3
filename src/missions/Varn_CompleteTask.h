#pragma once

#include "platform/engine/Component.h"

namespace varn {

// On the helicopter of the flight mission: collects the cash pickups it flies through and
// ends the flight in the "MissionComplete" volume (banner and fade, the pass 2 s later).
class Varn_CompleteTask : public Component {
    VARN_COMPONENT(Varn_CompleteTask)

    static constexpr int kCoinBursts = 9;

    void OnTriggerEnter(Collider& other) override;
    // The flight passed; does nothing unless "Missions" is 0.
    void offmission();

private:
    bool passing_ = false;
};

}  // namespace varn
