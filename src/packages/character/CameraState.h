#pragma once

#include <string>

namespace varn {

// One named framing of the third-person camera. The camera blends every number toward
// the state it changes to (or jumps there when the change is not smooth).
struct CameraState {
    std::string name;
    // Distance behind the target's pivot.
    float defaultDistance = 2.5f;
    // Pivot height above the target's feet.
    float height = 1.4f;
    // Sideways offset of the camera (mirrored by the side switch).
    float right = 0.0f;
    float fov = 60.0f;
    // How quickly the camera blends into this state (share per second).
    float smooth = 8.0f;
    float xMouseSensitivity = 3.0f;
    float yMouseSensitivity = 3.0f;
    // Vertical angle limits in degrees (negative looks up from below).
    float yMinLimit = -40.0f;
    float yMaxLimit = 80.0f;

    CameraState() = default;
    CameraState(std::string stateName, float distance, float pivotHeight, float sideOffset, float fieldOfView)
        : name(std::move(stateName)),
          defaultDistance(distance),
          height(pivotHeight),
          right(sideOffset),
          fov(fieldOfView) {}
};

}  // namespace varn
