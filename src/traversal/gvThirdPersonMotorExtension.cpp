/*
 * Builds a fresh record and assigns nine fields one by one, so changing the copy leaves the source
 * alone. A field added to MovementSpeed must be added here too, or copies keep its default.
 */
#include "traversal/gvThirdPersonMotorExtension.h"

namespace varn {

MovementSpeed gvThirdPersonMotorExtension::DeepCopyMovementSpeed(const MovementSpeed& speed) {
    MovementSpeed copy;
    copy.movementSmooth = speed.movementSmooth;
    copy.animationSmooth = speed.animationSmooth;
    copy.rotationSpeed = speed.rotationSpeed;
    copy.walkByDefault = speed.walkByDefault;
    copy.rotateWithCamera = speed.rotateWithCamera;
    copy.walkSpeed = speed.walkSpeed;
    copy.runningSpeed = speed.runningSpeed;
    copy.sprintSpeed = speed.sprintSpeed;
    copy.crouchSpeed = speed.crouchSpeed;
    return copy;
}

}  // namespace varn
