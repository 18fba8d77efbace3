/*
 * Builds the animator controller for a character in code: a shared set of parameters, one layer of
 * posed states under "Locomotion", and the transitions that move between them. Game code steers it
 * by setting parameters; the flags tested by the transitions then select the state, and an
 * AnimatorStateTracker on the sub-machine reports tagged states as they start and stop. Parameter
 * and state names are plain strings repeated across the methods, so a rename has to be made
 * everywhere at once.
 */
#include "packages/character/CharacterAnimatorParameters.h"

#include "packages/character/AnimatorStateTracker.h"
#include "platform/animation/AnimatorControllerBuilder.h"

namespace varn {

// IsGrounded starts true because a false value is what sends Free Locomotion and Crouch to
// Airborne. The default transitions test six of these flags; Jump and the attack triggers, for
// example, move nothing there.
void CharacterAnimatorParameters::Declare(AnimatorControllerBuilder& builder) {
    builder.Float("InputHorizontal")
        .Float("InputVertical")
        .Float("InputMagnitude")
        .Float("GroundDistance")
        .Float("GroundAngle")
        .Float("VerticalVelocity")
        .Bool("IsGrounded", true)
        .Bool("IsCrouching")
        .Bool("IsStrafing")
        .Bool("IsSprinting")
        .Bool("IsSliding")
        .Bool("IsRolling")
        .Bool("IsDead")
        .Bool("IsRagdolled")
        .Bool("IsUsingLadder")
        .Bool("IsUsingParachute")
        .Trigger("Jump")
        .Bool("IsAiming")
        .Bool("IsBlocking")
        .Trigger("WeakAttack")
        .Trigger("StrongAttack")
        .Trigger("Shot")
        .Trigger("Reload")
        .Bool("IsHoldingWeapon");
}

// Parameters and states are declared before the transitions that refer to them by name.
std::shared_ptr<const AnimatorController> CharacterAnimatorParameters::BuildDefaultController() {
    AnimatorControllerBuilder builder("Character");
    Declare(builder);
    builder.Layer("Base Layer");
    DeclareLocomotionStates(builder);
    DeclareDeathTransition(builder);
    DeclareActionTransitions(builder);
    DeclareLocomotionTransitions(builder);
    return builder.Build();
}

// Ladder and Parachute share the "CustomAction" tag, so a tracker listener cannot tell them apart
// by tag. Free Locomotion and Crouch carry no tag.
void CharacterAnimatorParameters::DeclareLocomotionStates(AnimatorControllerBuilder& builder) {
    builder.State("Locomotion.Free Locomotion", 1.0f, true)
        .Pose(AnimatorPose::Locomotion)
        .State("Locomotion.Crouch", 1.0f, true)
        .Pose(AnimatorPose::Crouch)
        .State("Locomotion.Airborne", 1.0f, true)
        .Tag("Airborne")
        .Pose(AnimatorPose::Airborne)
        .State("Locomotion.Roll", 0.6f, false)
        .Tag("Roll")
        .Pose(AnimatorPose::Roll)
        .State("Locomotion.Ladder", 1.0f, true)
        .Tag("CustomAction")
        .Pose(AnimatorPose::Ladder)
        .State("Locomotion.Parachute", 1.0f, true)
        .Tag("CustomAction")
        .Pose(AnimatorPose::Parachute)
        .State("Locomotion.Dead", 1.5f, false)
        .Tag("Dead")
        .Pose(AnimatorPose::Dead)
        .SubMachine("Locomotion")
        .Behaviour<AnimatorStateTracker>();
}

// Starts from any state, so death also interrupts a roll, a fall or a climb.
void CharacterAnimatorParameters::DeclareDeathTransition(AnimatorControllerBuilder& builder) {
    builder.AnyStateTransition("Dead").If("IsDead").FixedDuration(0.2f);
}

// The IsDead test keeps these from competing with the death transition: a character that dies with
// IsUsingLadder still set goes to Dead and is not pulled back to Ladder.
void CharacterAnimatorParameters::DeclareActionTransitions(AnimatorControllerBuilder& builder) {
    builder.AnyStateTransition("Ladder")
        .If("IsUsingLadder")
        .IfNot("IsDead")
        .FixedDuration(0.2f)
        .AnyStateTransition("Parachute")
        .If("IsUsingParachute")
        .IfNot("IsDead")
        .FixedDuration(0.2f);
}

// Free Locomotion is the hub that every other state returns to when its flag changes back. Crouch
// has no direct way into Roll, and Roll none into Airborne: a character that rolls off an edge
// stays in Roll until IsRolling clears, passes through Free Locomotion, and goes on to Airborne
// because IsGrounded is false. Dead is left the same way, once IsDead is cleared.
void CharacterAnimatorParameters::DeclareLocomotionTransitions(AnimatorControllerBuilder& builder) {
    builder.Transition("Free Locomotion", "Roll")
        .If("IsRolling")
        .FixedDuration(0.1f)
        .Transition("Free Locomotion", "Crouch")
        .If("IsCrouching")
        .FixedDuration(0.2f)
        .Transition("Crouch", "Free Locomotion")
        .IfNot("IsCrouching")
        .FixedDuration(0.2f)
        .Transition("Free Locomotion", "Airborne")
        .IfNot("IsGrounded")
        .FixedDuration(0.2f)
        .Transition("Crouch", "Airborne")
        .IfNot("IsGrounded")
        .FixedDuration(0.2f)
        .Transition("Airborne", "Free Locomotion")
        .If("IsGrounded")
        .FixedDuration(0.1f)
        .Transition("Roll", "Free Locomotion")
        .IfNot("IsRolling")
        .FixedDuration(0.1f)
        .Transition("Ladder", "Free Locomotion")
        .IfNot("IsUsingLadder")
        .FixedDuration(0.2f)
        .Transition("Parachute", "Free Locomotion")
        .IfNot("IsUsingParachute")
        .FixedDuration(0.2f)
        .Transition("Dead", "Free Locomotion")
        .IfNot("IsDead")
        .FixedDuration(0.2f);
}

}  // namespace varn
