#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A car door on a hinge. Holds what the open world uses of it: the repair that shuts the door
// again.
class Varn_CarDoorSystem : public Component {
    VARN_COMPONENT(Varn_CarDoorSystem)

    // The door created last.
    static Ref<Varn_CarDoorSystem> ins;

    void OnCreate() override;

    // Holds the door shut (hinge limits 0..0), plays the door sound, hides the door lock button.
    void repair();
};

}  // namespace varn
