#pragma once

#include "packages/character/MovementSpeed.h"

namespace varn {

// Helpers over the controller's records.
class gvThirdPersonMotorExtension {
public:
    // An independent copy of every field (smoothing, rotation, the walk-by-default and
    // rotate-with-camera switches, walk, run, sprint and crouch speeds).
    static MovementSpeed DeepCopyMovementSpeed(const MovementSpeed& speed);
};

}  // namespace varn
