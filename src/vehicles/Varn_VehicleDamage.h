#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Hit points of a vehicle or a shootable person (lowered and reset by the shooting code), and
// the metal scrape when something tagged "Metal" touches it.
class Varn_VehicleDamage : public Component {
    VARN_COMPONENT(Varn_VehicleDamage)

    // The one created last.
    static Ref<Varn_VehicleDamage> ins;

    static constexpr int kScrapeSoundClip = 7;

    int health = 100;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace varn
