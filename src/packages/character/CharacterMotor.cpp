/*
 * Sets the default strafe speeds and keeps one shared reference to a motor's component, which
 * SetShared replaces, ClearShared drops and Shared casts back to a motor.
 */
#include "packages/character/CharacterMotor.h"

#include "platform/engine/Component.h"

namespace varn {

namespace {
ComponentRef& SharedMotor() {
    static ComponentRef shared;
    return shared;
}
}  // namespace

CharacterMotor::CharacterMotor() {
    strafeSpeed.walkSpeed = 1.5f;
    strafeSpeed.runningSpeed = 3.0f;
    strafeSpeed.sprintSpeed = 4.0f;
    strafeSpeed.crouchSpeed = 1.5f;
    strafeSpeed.rotateWithCamera = true;
}

CharacterMotor::~CharacterMotor() = default;

CharacterMotor* CharacterMotor::Shared() {
    return dynamic_cast<CharacterMotor*>(SharedMotor().Get());
}

void CharacterMotor::SetShared(const Component& motorComponent) {
    SharedMotor() = ComponentRef(&motorComponent);
}

void CharacterMotor::ClearShared(const Component& motorComponent) {
    // Only the component still registered can clear the reference, so a character that goes away
    // late does not unregister its successor.
    if (SharedMotor().Get() == &motorComponent) SharedMotor() = nullptr;
}

}  // namespace varn
