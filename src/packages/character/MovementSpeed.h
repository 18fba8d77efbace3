#pragma once

namespace varn {

// The speeds and smoothing of one locomotion mode (free or strafe), in units per second.
// Copied by value: a layer that needs its own variant copies the whole record.
struct MovementSpeed {
    // How quickly the velocity follows the input (higher is snappier), per second.
    float movementSmooth = 6.0f;
    // Damping time of the animator's input parameters, in seconds.
    float animationSmooth = 0.2f;
    // How quickly the character turns toward its heading (higher is faster), per second.
    float rotationSpeed = 16.0f;
    // Walk unless sprinting, instead of run.
    bool walkByDefault = false;
    // Turn with the camera even while standing still.
    bool rotateWithCamera = false;
    float walkSpeed = 2.0f;
    float runningSpeed = 4.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 2.0f;
};

}  // namespace varn
