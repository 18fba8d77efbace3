/*
 * Replaces parts of the package's input for the hero: jumps are left to a multi-jump when there is
 * one, and rolling gets its own conditions.
 */
#include "traversal/gvThirdPersonInput.h"

#include "packages/character/CharacterMotor.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvThirdPersonMotor.h"

namespace varn {

void gvThirdPersonInput::SetLockBasicInput(bool) {}

bool gvThirdPersonInput::HasMultiJump() const {
    CharacterMotor* controller = Controller();
    // A traversal motor answers from the reference it stored at start; another controller, or
    // none, falls back to a search on this object.
    if (const auto* motor = dynamic_cast<const gvThirdPersonMotor*>(controller))
        return motor->kltMultiJump.Get() != nullptr;
    return Object().GetComponent<gvMultiJump>() != nullptr;
}

void gvThirdPersonInput::JumpInput() {
    if (!HasMultiJump()) ThirdPersonInput::JumpInput();
}

bool gvThirdPersonInput::RollConditions() const {
    const CharacterMotor* c = Controller();
    if (c == nullptr) return false;
    // Stamina must exceed the cost: exactly 25 left refuses a roll that costs 25.
    return (!c->isRolling || c->canRollAgain) && c->isGrounded && c->input.SqrLength() >= 1e-10f && !c->customAction &&
           c->currentStamina > c->rollStamina && !c->isJumping && !c->isSliding;
}

VARN_REGISTER(gvThirdPersonInput, ThirdPersonInput) {}

}  // namespace varn
