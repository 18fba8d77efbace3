#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace varn {

// A fail zone on a car route: the mission car (tagged "Cars") driving into this object's
// trigger, when the object is tagged "Fail", fails the mission: the failure banner for 2 s,
// then the hero back at a spawn point and 100 of each currency gone.
class Varn_FailGame : public Component {
    VARN_COMPONENT(Varn_FailGame)

    static constexpr float kBannerSeconds = 2.0f;
    static constexpr int kSpawnChoices = 5;

    void OnTriggerEnter(Collider& other) override;

private:
    Sequence Failure();
};

}  // namespace varn
