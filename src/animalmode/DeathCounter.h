#pragma once

#include "platform/engine/Component.h"

namespace varn {

// On an enemy: when the enemy goes away (deactivated or destroyed) it counts one kill for the
// level manager, if there is one.
class DeathCounter : public Component {
    VARN_COMPONENT(DeathCounter)

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Count();
    // A destroyed object is first disabled: one departure counts once.
    bool counted_ = false;
};

}  // namespace varn
