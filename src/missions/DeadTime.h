#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Removes a short-lived object (an effect, a wreck, remains): hidden `LifeTime` seconds after
// it first ran, destroyed `LifeTime` seconds after that.
class DeadTime : public Component {
    VARN_COMPONENT(DeadTime)

    float LifeTime = 3.0f;

    void OnStart() override;
    void OnDisable() override;
    void wait();
};

}  // namespace varn
