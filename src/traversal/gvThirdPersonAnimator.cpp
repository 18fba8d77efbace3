/*
 * Adapts the package's animator layer to the hero: the death step is passed on only while the hero
 * is dead, and a single call puts the movement parameters back to standing still.
 */
#include "traversal/gvThirdPersonAnimator.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

// The package's enable step registers with the tracker when there is one with an animator.
void gvThirdPersonAnimator::OnEnable() {
    ThirdPersonAnimatorLayerT<gvThirdPersonMotor>::OnEnable();
}

void gvThirdPersonAnimator::ResetInputAnimatorParameters() {
    Animator* a = CharacterAnimator();
    if (a == nullptr) return;
    SetBoolIfPresent(*a, Params::IsSprinting, false);
    SetBoolIfPresent(*a, Params::IsSliding, false);
    SetBoolIfPresent(*a, Params::IsCrouching, false);
    // Rest means standing on the ground, so this is the one bool set to true, and the ground
    // distance of 0 agrees with it.
    SetBoolIfPresent(*a, Params::IsGrounded, true);
    SetFloatIfPresent(*a, Params::GroundDistance, 0.0f);
    SetFloatIfPresent(*a, Params::InputHorizontal, 0.0f);
    SetFloatIfPresent(*a, Params::InputVertical, 0.0f);
    SetFloatIfPresent(*a, Params::InputMagnitude, 0.0f);
}

void gvThirdPersonAnimator::DeadAnimation() {
    if (IsDead()) ThirdPersonAnimatorLayerT<gvThirdPersonMotor>::DeadAnimation();
}

VARN_REGISTER(gvThirdPersonAnimator, gvThirdPersonMotor) {
    DeclareAnimatorLayerFields(type);
}

}  // namespace varn
