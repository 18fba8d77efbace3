/*
 * Publishes the members of a character's class templates to the type registry under fixed names.
 * Each function serves one layer: it takes the TypeBuilder of the concrete class C and hands it
 * the members through AsMember, which turns pointers to inherited members into pointers to members
 * of C. Nothing here holds state. As these are templates, a renamed or missing member becomes a
 * compile error only once a chain instantiates them, while the quoted names are plain strings that
 * the compiler cannot check against the members.
 */
#pragma once

// Registration of the chain templates' fields and operations. The templates cannot
// register themselves (they are no types of their own until a chain instantiates them),
// so each registered class of a chain declares the fields of the package layer right
// below it:
//
//   VARN_REGISTER(gvCharacter, gvHealthController) { DeclareCharacterFields(type); }
//   VARN_REGISTER(gvThirdPersonMotor, gvCharacter) { DeclareMotorFields(type); ... }
//
// Fields are then found by name on the concrete type, as the registry looks through the
// registered bases.

#include "platform/engine/Reflect.h"

namespace varn {

// A member of a base of C, as a member of C (what TypeBuilder<C> takes).
template <class C, class F, class B>
constexpr F C::*AsMember(F B::*member) {
    // The class that declares a member decides the type of its pointer: &C::jumpTimer is a float
    // CharacterMotor::*, even when written with C. The return converts it implicitly to float
    // C::*, which compiles only if B is C itself or an accessible, unambiguous, non-virtual base
    // of it.
    return member;
}
template <class C, class R, class B, class... A>
constexpr R (C::*AsMember(R (B::*member)(A...)))(A...) {
    // The conversion keeps virtual dispatch: a call through the result runs the override of the
    // object's real class, even where B only declares the function as pure.
    return member;
}

template <class C>
void DeclareCharacterFields(TypeBuilder<C>& type) {
    type.Field("useRagdoll", AsMember<C>(&C::useRagdoll));
    type.Field("ragdollRecoveryTime", AsMember<C>(&C::ragdollRecoveryTime));
    // The flag can be written by name, but ragdollTimer is not registered. Set to true on its own
    // with the timer at 0, it lasts only until the next UpdateRagdoll of a living character, which
    // finds no time left and calls DisableRagdoll.
    type.Field("isRagdolled", AsMember<C>(&C::isRagdolled));
    type.Field("animator", AsMember<C>(&C::animator));
    type.Operation("DisableRagdoll", AsMember<C>(&C::DisableRagdoll));
}

template <class C>
void DeclareMotorFields(TypeBuilder<C>& type) {
    // CharacterMotor declares neither body nor capsule, so C has to get these two from another of
    // its layers.
    type.Field("body", AsMember<C>(&C::body));
    type.Field("capsule", AsMember<C>(&C::capsule));
    type.Field("locomotionType", AsMember<C>(&C::locomotionType));
    type.Field("useContinuousSprint", AsMember<C>(&C::useContinuousSprint));
    type.Field("sprintOnlyFree", AsMember<C>(&C::sprintOnlyFree));
    type.Field("rotateByWorld", AsMember<C>(&C::rotateByWorld));
    type.Field("maxStamina", AsMember<C>(&C::maxStamina));
    type.Field("staminaRecovery", AsMember<C>(&C::staminaRecovery));
    type.Field("sprintStamina", AsMember<C>(&C::sprintStamina));
    type.Field("jumpStamina", AsMember<C>(&C::jumpStamina));
    type.Field("rollStamina", AsMember<C>(&C::rollStamina));
    type.Field("staminaRecoveryDelay", AsMember<C>(&C::staminaRecoveryDelay));
    type.Field("jumpAndRotate", AsMember<C>(&C::jumpAndRotate));
    type.Field("jumpTimer", AsMember<C>(&C::jumpTimer));
    type.Field("jumpHeight", AsMember<C>(&C::jumpHeight));
    type.Field("jumpStandingDelay", AsMember<C>(&C::jumpStandingDelay));
    type.Field("airSpeed", AsMember<C>(&C::airSpeed));
    type.Field("airSmooth", AsMember<C>(&C::airSmooth));
    type.Field("extraGravity", AsMember<C>(&C::extraGravity));
    type.Field("limitFallVelocity", AsMember<C>(&C::limitFallVelocity));
    type.Field("rollSpeed", AsMember<C>(&C::rollSpeed));
    type.Field("rollDuration", AsMember<C>(&C::rollDuration));
    type.Field("canRollAgain", AsMember<C>(&C::canRollAgain));
    type.Field("noDamageWhileRolling", AsMember<C>(&C::noDamageWhileRolling));
    type.Field("noActiveRagdollWhileRolling", AsMember<C>(&C::noActiveRagdollWhileRolling));
    type.Field("groundLayer", AsMember<C>(&C::groundLayer));
    // The two limits belong together: by default 0.25 and 0.5 leave a band between grounded and in
    // the air. Raising the first above the second by name would make the two ranges overlap.
    type.Field("groundMinDistance", AsMember<C>(&C::groundMinDistance));
    type.Field("groundMaxDistance", AsMember<C>(&C::groundMaxDistance));
    type.Field("groundCheckRange", AsMember<C>(&C::groundCheckRange));
    type.Field("slopeLimit", AsMember<C>(&C::slopeLimit));
    type.Field("fallMinHeight", AsMember<C>(&C::fallMinHeight));
    type.Field("fallMinVerticalVelocity", AsMember<C>(&C::fallMinVerticalVelocity));
    type.Field("fallDamage", AsMember<C>(&C::fallDamage));
    type.Field("crouchHeightFactor", AsMember<C>(&C::crouchHeightFactor));
    type.Field("crouchHeadDetect", AsMember<C>(&C::crouchHeadDetect));
    type.Field("autoCrouchLayer", AsMember<C>(&C::autoCrouchLayer));
    // From here on the entries are running state rather than settings. The jump, wind-up and roll
    // counters are not registered, so writing a flag such as isRolling by name leaves its counter
    // as it was.
    type.Field("input", AsMember<C>(&C::input));
    type.Field("moveDirection", AsMember<C>(&C::moveDirection));
    type.Field("inputMagnitude", AsMember<C>(&C::inputMagnitude));
    type.Field("moveSpeed", AsMember<C>(&C::moveSpeed));
    type.Field("verticalVelocity", AsMember<C>(&C::verticalVelocity));
    type.Field("horizontalSpeed", AsMember<C>(&C::horizontalSpeed));
    type.Field("isGrounded", AsMember<C>(&C::isGrounded));
    type.Field("isJumping", AsMember<C>(&C::isJumping));
    type.Field("isSprinting", AsMember<C>(&C::isSprinting));
    type.Field("isStrafing", AsMember<C>(&C::isStrafing));
    type.Field("isCrouching", AsMember<C>(&C::isCrouching));
    type.Field("isRolling", AsMember<C>(&C::isRolling));
    type.Field("isSliding", AsMember<C>(&C::isSliding));
    type.Field("isWalking", AsMember<C>(&C::isWalking));
    type.Field("customAction", AsMember<C>(&C::customAction));
    type.Field("lockMovement", AsMember<C>(&C::lockMovement));
    type.Field("lockRotation", AsMember<C>(&C::lockRotation));
    type.Field("disableCheckGround", AsMember<C>(&C::disableCheckGround));
    type.Field("disableAnimations", AsMember<C>(&C::disableAnimations));
    type.Field("groundDistance", AsMember<C>(&C::groundDistance));
    type.Field("groundAngle", AsMember<C>(&C::groundAngle));
    type.Field("heightReached", AsMember<C>(&C::heightReached));
    type.Field("currentStamina", AsMember<C>(&C::currentStamina));
    type.Field("currentStaminaRecoveryDelay", AsMember<C>(&C::currentStaminaRecoveryDelay));
    type.Field("colliderHeightDefault", AsMember<C>(&C::colliderHeightDefault));
    type.Field("colliderRadiusDefault", AsMember<C>(&C::colliderRadiusDefault));
}

template <class C>
void DeclareAnimatorLayerFields(TypeBuilder<C>& type) {
    type.Operation("ResetInputAnimatorParameters", AsMember<C>(&C::ResetInputAnimatorParameters));
}

template <class C>
void DeclareControllerFields(TypeBuilder<C>& type) {
    // A member pointer carries Jump's bool parameter but not its default of false, so a call
    // through the pointer has to supply consumeStamina.
    type.Operation("Jump", AsMember<C>(&C::Jump));
    type.Operation("Roll", AsMember<C>(&C::Roll));
    type.Operation("Sprint", AsMember<C>(&C::Sprint));
    type.Operation("Crouch", AsMember<C>(&C::Crouch));
    type.Operation("Strafe", AsMember<C>(&C::Strafe));
    type.Operation("SetStrafing", AsMember<C>(&C::SetStrafing));
}

template <class C>
void DeclareMeleeInputFields(TypeBuilder<C>& type) {
    type.Field("meleeManager", AsMember<C>(&C::meleeManager));
    // Where C inherits this flag from MeleeInputState, DrawHideMeleeWeapons polls it in Update, so
    // setting it by name also draws the weapon.
    type.Field("isAttacking", AsMember<C>(&C::isAttacking));
    type.Field("isBlocking", AsMember<C>(&C::isBlocking));
    type.Field("lockMeleeInput", AsMember<C>(&C::lockMeleeInput));
}

template <class C>
void DeclareShooterInputFields(TypeBuilder<C>& type) {
    type.Field("shooterManager", AsMember<C>(&C::shooterManager));
    type.Field("isAimingByInput", AsMember<C>(&C::isAimingByInput));
    // Where C inherits this flag from ShooterInputState, holding it true keeps restarting the idle
    // timer of DrawHideShooterWeapons, so that timer does not holster the gun.
    type.Field("isAiming", AsMember<C>(&C::isAiming));
    type.Field("isUsingScopeView", AsMember<C>(&C::isUsingScopeView));
    type.Field("lockShooterInput", AsMember<C>(&C::lockShooterInput));
    type.Field("aimPosition", AsMember<C>(&C::aimPosition));
    type.Field("aimHitObject", AsMember<C>(&C::aimHitObject));
}

}  // namespace varn
