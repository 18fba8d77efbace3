#include "traversal/HeroAnimatorController.h"

#include "packages/character/AnimatorStateTracker.h"
#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/AnimatorControllerBuilder.h"

namespace varn {
namespace {

void DeclareTraversalParameters(AnimatorControllerBuilder& builder) {
    builder.Int("GrapplingRopeState")
        .Float("AnimationSpeed", 1.0f)
        .Float("HorizontalInput")
        .Float("VerticalInput")
        .Int("MoveSet_ID")
        .Float("HorizontalVelocity")
        .Bool("IgnoreFalling")
        .Bool("IgnoreGravity")
        .Bool("FlipAnimation");
}

void DeclareLocomotion(AnimatorControllerBuilder& builder) {
    builder.State("Locomotion.Free Locomotion", 1.0f, true)
        .State("Locomotion.Crouch", 1.0f, true)
        .State("Locomotion.Airborne", 1.0f, true)
        .Tag("Airborne")
        .State("Locomotion.Jump", 0.5f, false)
        .Tag("Airborne")
        .State("Locomotion.Roll", 0.6f, false)
        .Tag("Roll")
        .State("Locomotion.Ladder", 1.0f, true)
        .Tag("CustomAction")
        .State("Locomotion.Parachute", 1.0f, true)
        .Tag("CustomAction")
        .State("Locomotion.Dead", 1.5f, false)
        .Tag("Dead")
        .SubMachine("Locomotion")
        .Behaviour<AnimatorStateTracker>();
}

void DeclareRopeStates(AnimatorControllerBuilder& builder) {
    builder.State("GrapplingRope.RopeAim", 1.0f, true)
        .State("GrapplingRope.RopeThrow", HeroAnimatorController::kThrowLength, false)
        .Event(HeroAnimatorController::kThrowRopeTime, "ThrowRope")
        .Event(HeroAnimatorController::kReadyToGrappleTime, "ReadyToGrappleRope")
        .State("GrapplingRope.GrapplingRopeMove", 0.6f, true);
}

void DeclareTransitions(AnimatorControllerBuilder& builder) {
    builder.AnyStateTransition("Dead")
        .If("IsDead")
        .FixedDuration(0.2f)
        .AnyStateTransition("RopeThrow")
        .Equals("GrapplingRopeState", 2)
        .IfNot("IsDead")
        .FixedDuration(0.1f)
        .AnyStateTransition("RopeAim")
        .Equals("GrapplingRopeState", 1)
        .IfNot("IsDead")
        .FixedDuration(0.15f)
        .AnyStateTransition("Ladder")
        .If("IsUsingLadder")
        .IfNot("IsDead")
        .FixedDuration(0.2f)
        .AnyStateTransition("Parachute")
        .If("IsUsingParachute")
        .IfNot("IsDead")
        .FixedDuration(0.2f)
        .AnyStateTransition("Jump")
        .If("Jump")
        .IfNot("IsDead")
        .Equals("GrapplingRopeState", 0)
        .FixedDuration(0.05f)
        .CanTransitionToSelf()
        .Transition("RopeAim", "Free Locomotion")
        .Equals("GrapplingRopeState", 0)
        .FixedDuration(0.2f)
        .Transition("RopeThrow", "Free Locomotion")
        .Equals("GrapplingRopeState", 0)
        .FixedDuration(0.2f)
        .Transition("GrapplingRopeMove", "Free Locomotion")
        .Equals("GrapplingRopeState", 0)
        .FixedDuration(0.2f)
        .Transition("Free Locomotion", "Roll")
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
        .Transition("Jump", "Airborne")
        .IfNot("IsGrounded")
        .ExitTime(1.0f)
        .FixedDuration(0.1f)
        .Transition("Jump", "Free Locomotion")
        .If("IsGrounded")
        .ExitTime(1.0f)
        .FixedDuration(0.1f)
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

}  // namespace

std::shared_ptr<const AnimatorController> HeroAnimatorController::Build(
    const std::function<void(AnimatorControllerBuilder&)>& addToController) {
    AnimatorControllerBuilder builder("Hero");
    CharacterAnimatorParameters::Declare(builder);
    DeclareTraversalParameters(builder);
    builder.Layer("Base Layer");
    DeclareLocomotion(builder);
    DeclareRopeStates(builder);
    DeclareTransitions(builder);
    if (addToController) addToController(builder);
    return builder.Build();
}

}  // namespace varn
