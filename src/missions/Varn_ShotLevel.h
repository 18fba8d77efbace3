#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Holds what the open world reads of the shooting levels: whether one runs.
class Varn_ShotLevel : public Component {
    VARN_COMPONENT(Varn_ShotLevel)

    // True while a shooting level runs.
    static bool shootlevel;

    // The class-level flag as a field of every level, for scenes and scenarios.
    bool ShootLevel() const { return shootlevel; }
    void SetShootLevel(bool value) { shootlevel = value; }
};

}  // namespace varn
