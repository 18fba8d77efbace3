/*
 * Builds the hero's animator controller by passing one builder through a fixed series of steps:
 * parameters, the base layer, its states, then the transitions between them. The character package
 * supplies the shared parameters, locomotion, death and actions, and the helpers here add the jump
 * and rope parts around them. States and transitions refer to each other by name, so a renamed
 * state or parameter must change everywhere it is used.
 */
#include "traversal/HeroAnimatorController.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/AnimatorControllerBuilder.h"

namespace varn {
namespace {

// AnimationSpeed is the one parameter given an explicit starting value here, 1.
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

// The character package's locomotion, with an air jump that replays on every jump.
void DeclareLocomotion(AnimatorControllerBuilder& builder) {
    CharacterAnimatorParameters::DeclareLocomotionStates(builder);
    builder.State("Locomotion.Jump", 0.5f, false).Tag("Airborne").Pose(AnimatorPose::Jump);
}

// Event times are fractions of the state's length, so changing kThrowLength also moves both rope
// callbacks in seconds.
void DeclareRopeStates(AnimatorControllerBuilder& builder) {
    builder.State("GrapplingRope.RopeAim", 1.0f, true)
        .Pose(AnimatorPose::RopeAim)
        .State("GrapplingRope.RopeThrow", HeroAnimatorController::kThrowLength, false)
        .Pose(AnimatorPose::RopeThrow)
        .Event(HeroAnimatorController::kThrowRopeTime, "ThrowRope")
        .Event(HeroAnimatorController::kReadyToGrappleTime, "ReadyToGrappleRope")
        .State("GrapplingRope.GrapplingRopeMove", 0.6f, true)
        .Pose(AnimatorPose::RopePull);
}

// Death first, then the rope, then the package's actions, then jumps; the rope returns to
// locomotion when its state goes back to 0.
void DeclareTransitions(AnimatorControllerBuilder& builder) {
    CharacterAnimatorParameters::DeclareDeathTransition(builder);
    builder.AnyStateTransition("RopeThrow")
        .Equals("GrapplingRopeState", 2)
        .IfNot("IsDead")
        .FixedDuration(0.1f)
        .AnyStateTransition("RopeAim")
        .Equals("GrapplingRopeState", 1)
        .IfNot("IsDead")
        .FixedDuration(0.15f);
    CharacterAnimatorParameters::DeclareActionTransitions(builder);
    // The rope state must be 0, so a jump cannot interrupt an aim or throw. CanTransitionToSelf
    // lets a second jump restart the state while the first still plays. With an exit time of 1,
    // the 0.5 s jump plays through before going to Airborne or Free Locomotion, depending on
    // IsGrounded.
    builder.AnyStateTransition("Jump")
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
        .Transition("Jump", "Airborne")
        .IfNot("IsGrounded")
        .ExitTime(1.0f)
        .FixedDuration(0.1f)
        .Transition("Jump", "Free Locomotion")
        .If("IsGrounded")
        .ExitTime(1.0f)
        .FixedDuration(0.1f);
    CharacterAnimatorParameters::DeclareLocomotionTransitions(builder);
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
    // Runs after the base layer is complete, so layers added by the caller come after it. The
    // default argument is an empty function, and calling that would throw, hence the test.
    if (addToController) addToController(builder);
    return builder.Build();
}

}  // namespace varn
