#pragma once

#include <memory>

#include "platform/animation/AnimatorTypes.h"

namespace varn {

class AnimatorController;
class AnimatorControllerBuilder;

// The animator parameters the character package reads and writes, by name and hash, and
// the package's own locomotion controller. A character's animator controller needs these
// parameters (Declare adds them all to a controller being built); the package only writes
// parameters its animator has, so a controller may leave out what it does not animate.
struct CharacterAnimatorParameters {
    // locomotion
    static constexpr int InputHorizontal = AnimatorHash("InputHorizontal");
    static constexpr int InputVertical = AnimatorHash("InputVertical");
    static constexpr int InputMagnitude = AnimatorHash("InputMagnitude");
    static constexpr int GroundDistance = AnimatorHash("GroundDistance");
    static constexpr int GroundAngle = AnimatorHash("GroundAngle");
    static constexpr int VerticalVelocity = AnimatorHash("VerticalVelocity");
    static constexpr int IsGrounded = AnimatorHash("IsGrounded");
    static constexpr int IsCrouching = AnimatorHash("IsCrouching");
    static constexpr int IsStrafing = AnimatorHash("IsStrafing");
    static constexpr int IsSprinting = AnimatorHash("IsSprinting");
    static constexpr int IsSliding = AnimatorHash("IsSliding");
    static constexpr int IsRolling = AnimatorHash("IsRolling");
    static constexpr int IsDead = AnimatorHash("IsDead");
    static constexpr int IsRagdolled = AnimatorHash("IsRagdolled");
    // actions
    static constexpr int IsUsingLadder = AnimatorHash("IsUsingLadder");
    static constexpr int IsUsingParachute = AnimatorHash("IsUsingParachute");
    static constexpr int Jump = AnimatorHash("Jump");
    // combat
    static constexpr int IsAiming = AnimatorHash("IsAiming");
    static constexpr int IsBlocking = AnimatorHash("IsBlocking");
    static constexpr int WeakAttack = AnimatorHash("WeakAttack");
    static constexpr int StrongAttack = AnimatorHash("StrongAttack");
    static constexpr int Shot = AnimatorHash("Shot");
    static constexpr int Reload = AnimatorHash("Reload");
    static constexpr int IsHoldingWeapon = AnimatorHash("IsHoldingWeapon");

    // Adds every parameter above to the controller being built.
    static void Declare(AnimatorControllerBuilder& builder);
    // A small locomotion controller (idle and move, crouch, air, roll, ladder, parachute,
    // death) whose states sit in the sub-machine "Locomotion" with an AnimatorStateTracker.
    static std::shared_ptr<const AnimatorController> BuildDefaultController();

    // The pieces of that controller, for controllers that add states of their own (declare
    // them on the current layer, in this order, with their own transitions in between):
    // the locomotion states and their tracker; the any-state transition to "Dead"; the
    // any-state transitions to "Ladder" and "Parachute"; the transitions between the
    // locomotion states.
    static void DeclareLocomotionStates(AnimatorControllerBuilder& builder);
    static void DeclareDeathTransition(AnimatorControllerBuilder& builder);
    static void DeclareActionTransitions(AnimatorControllerBuilder& builder);
    static void DeclareLocomotionTransitions(AnimatorControllerBuilder& builder);
};

}  // namespace varn
