#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A cash pickup: the hero, an animal form or a car touching it collects +10 of each
// currency once; left alone it removes itself `time` seconds after it became active.
class Varn_DestItem : public Component {
    VARN_COMPONENT(Varn_DestItem)

    float time = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    // The timed removal (a delayed call, so that deactivation can cancel it).
    void Expire();

private:
    bool collected_ = false;
};

}  // namespace varn
