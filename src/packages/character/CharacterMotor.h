#pragma once

#include <array>

#include "packages/character/CharacterEvent.h"
#include "packages/character/DamageRecord.h"
#include "packages/character/MovementSpeed.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

class Animator;
class CapsuleCollider;
class Component;
class Rigidbody;
class SceneObject;
class Transform;

// How a character may move: turning toward where it walks (free), always facing the
// camera's heading (strafe), or switching between both with the strafe input.
enum class LocomotionType { FreeWithStrafe = 0, OnlyStrafe = 1, OnlyFree = 2 };

// The chain-independent face of a character's motor: every setting and state flag of the
// movement, stamina, jump, roll, ground and fall-damage model, plus the operations that
// input, camera, ladders, actions, weapons, abilities and the open world call.
//
// The motor template (ThirdPersonMotorT) derives from it beside its chain base, so code
// that does not know which layers a character was built with finds it with
// `object.GetComponent<CharacterMotor>()` and reads `motor->GroundDistance()`,
// `motor->IsGrounded()` and the rest. The operations are pure here and implemented by the
// chain's templates; layers override them there.
//
// Units: distances in world units, speeds in units per second, angles in degrees, times
// in seconds of game time. The character's transform position is at its feet.
class CharacterMotor {
public:
    CharacterMotor();
    virtual ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = default;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    // ---- locomotion settings ----
    LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
    MovementSpeed freeSpeed;
    MovementSpeed strafeSpeed;
    // Sprint stays on after the sprint input is released, until the character stops.
    bool useContinuousSprint = true;
    // Sprinting is only possible in free locomotion.
    bool sprintOnlyFree = true;
    // Movement uses the world axes instead of the camera's (for fixed-camera scenes).
    bool rotateByWorld = false;

    // ---- stamina ----
    float maxStamina = 200.0f;
    // Recovered per second once the recovery delay has run out.
    float staminaRecovery = 20.0f;
    // Drained per second while sprinting.
    float sprintStamina = 30.0f;
    float jumpStamina = 30.0f;
    float rollStamina = 25.0f;
    // Seconds without recovery after the motor's own actions spent stamina.
    float staminaRecoveryDelay = 1.0f;

    // ---- jump and air ----
    // The character may turn toward its input while in the air.
    bool jumpAndRotate = true;
    // How long the upward push of a jump lasts.
    float jumpTimer = 0.3f;
    // Upward speed while the push lasts.
    float jumpHeight = 4.0f;
    // A jump from standing still waits this long before the push starts (the wind-up).
    float jumpStandingDelay = 0.25f;
    float airSpeed = 5.0f;
    float airSmooth = 6.0f;
    // Extra downward acceleration while falling, so that jumps do not float.
    float extraGravity = -10.0f;
    // Falls never get faster than this (negative, units per second).
    float limitFallVelocity = -25.0f;

    // ---- roll ----
    float rollSpeed = 6.0f;
    float rollDuration = 0.6f;
    // A new roll may start while one is still running.
    bool canRollAgain = false;
    bool noDamageWhileRolling = true;
    bool noActiveRagdollWhileRolling = true;

    // ---- ground ----
    int groundLayer = 1;
    // Feet this close to the ground count as grounded.
    float groundMinDistance = 0.25f;
    // Feet this far from the ground count as in the air.
    float groundMaxDistance = 0.5f;
    // How far below the feet the ground is searched; beyond it the distance reads as this.
    float groundCheckRange = 100.0f;
    // Steeper ground than this makes the character slide and refuses jumps.
    float slopeLimit = 75.0f;

    // ---- fall damage ----
    float fallMinHeight = 6.0f;
    float fallMinVerticalVelocity = -10.0f;
    // Damage per unit fallen beyond fallMinHeight; 0 turns fall damage off.
    float fallDamage = 10.0f;

    // ---- capsule and crouch ----
    // The capsule's height while crouching, as a share of its standing height.
    float crouchHeightFactor = 0.6f;
    // How far above the crouched capsule's centre there must be room to stand up.
    float crouchHeadDetect = 0.95f;
    int autoCrouchLayer = 1;

    // ---- state ----
    // Input in the character's frame of reference: x right, z forward, each -1..1.
    Vec3 input;
    // World direction the input asks for (length 0..1).
    Vec3 moveDirection;
    float inputMagnitude = 0.0f;
    // Speed the current mode asks for (walk, run, sprint, crouch), before input scaling.
    float moveSpeed = 0.0f;
    float verticalVelocity = 0.0f;
    float horizontalSpeed = 0.0f;

    bool isGrounded = false;
    bool isJumping = false;
    bool isSprinting = false;
    bool isStrafing = false;
    bool isCrouching = false;
    bool isRolling = false;
    bool isSliding = false;
    bool isWalking = false;
    // An action (ladder, generic action, a traversal ability) owns the character.
    bool customAction = false;
    bool lockMovement = false;
    bool lockRotation = false;
    // The ground check is skipped; isGrounded keeps whatever was set last.
    bool disableCheckGround = false;
    // The animator's locomotion parameters are not written.
    bool disableAnimations = false;
    // Automatic crouch under low ceilings.
    bool autoCrouch = false;

    // Distance from the feet to the ground below (groundCheckRange when none was found).
    float groundDistance = 0.0f;
    float groundAngle = 0.0f;
    // The highest height reached since the last landing (fall damage measures from it).
    float heightReached = 0.0f;
    float currentStamina = 200.0f;
    // Seconds before stamina starts recovering.
    float currentStaminaRecoveryDelay = 0.0f;
    // Seconds of upward push left, and of standing wind-up left before it.
    float jumpCounter = 0.0f;
    float jumpDelayCounter = 0.0f;
    float rollCounter = 0.0f;
    RaycastHit groundHit;
    // The capsule as the scene made it (the crouch shrinks it and restores these).
    float colliderHeightDefault = 2.0f;
    float colliderRadiusDefault = 0.5f;
    Vec3 colliderCenterDefault{0.0f, 1.0f, 0.0f};

    CharacterEvent<> onJump;
    CharacterEvent<> onLand;
    CharacterEvent<> onRoll;
    CharacterEvent<> onStaminaEnd;

    // ---- queries ----
    float GroundDistance() const { return groundDistance; }
    bool IsGrounded() const { return isGrounded; }
    float GroundAngle() const { return groundAngle; }
    float CurrentStamina() const { return currentStamina; }
    bool IsCrouching() const { return isCrouching; }
    bool IsStrafing() const { return isStrafing; }
    bool IsSprinting() const { return isSprinting; }
    bool IsJumping() const { return isJumping; }
    bool IsRolling() const { return isRolling; }
    bool IsSliding() const { return isSliding; }
    bool IsCustomAction() const { return customAction; }
    // The speed record of the current locomotion (strafe or free).
    const MovementSpeed& CurrentMovementSpeed() const { return isStrafing ? strafeSpeed : freeSpeed; }
    // Rolling immunities, tested by damage handling.
    bool RollingDamageImmunity() const { return isRolling && noDamageWhileRolling; }
    bool RollingRagdollImmunity() const { return isRolling && noActiveRagdollWhileRolling; }

    // ---- the character's parts (valid within the frame) ----
    virtual SceneObject& CharacterObject() const = 0;
    virtual Transform& CharacterTransform() const = 0;
    virtual Rigidbody* Body() const = 0;
    virtual Animator* CharacterAnimator() const = 0;
    virtual CapsuleCollider* Capsule() const = 0;
    // The capsule's current radius and height (the defaults when it has none).
    virtual float CapsuleRadius() const = 0;
    virtual float CapsuleHeight() const = 0;

    // ---- health and ragdoll (the chain's health component answers) ----
    virtual bool IsDead() const = 0;
    virtual bool IsRagdolled() const = 0;
    virtual void TakeDamage(DamageRecord& damage) = 0;

    // ---- actions ----
    // Starts a jump when JumpConditions hold; consumeStamina spends jumpStamina.
    virtual void Jump(bool consumeStamina = false) = 0;
    virtual bool JumpConditions() const = 0;
    // Starts a roll in the current heading (the input layer tests its roll conditions).
    virtual void Roll() = 0;
    virtual void Sprint(bool value) = 0;
    // Toggles crouching (standing up only where there is room).
    virtual void Crouch() = 0;
    // Toggles strafe locomotion (as locomotionType allows).
    virtual void Strafe() = 0;
    virtual void SetStrafing(bool value) = 0;
    // Works out moveDirection from input, relative to the reference's heading (the camera),
    // or to the world axes when there is none or rotateByWorld is set.
    virtual void UpdateMoveDirection(const Transform* reference) = 0;
    // Turns the character at once to face the direction's horizontal part.
    virtual void RotateToDirection(const Vec3& direction) = 0;
    // Takes amount (per second of the current step when perSecond) from the stamina, never
    // below 0.
    virtual void ReduceStamina(float amount, bool perSecond) = 0;
    // Puts the input-driven animator parameters back to rest (no input, grounded).
    virtual void ResetInputAnimatorParameters() = 0;

    // The motor of the character enabled last (the hero): the open world reads its ground
    // distance without knowing the hero's body. Null when there is none.
    static CharacterMotor* Shared();

protected:
    // The motor's component registers itself when it becomes active.
    static void SetShared(const Component& motorComponent);
    static void ClearShared(const Component& motorComponent);

    // Scratch space of the ground casts, kept here so the check never allocates.
    static constexpr int kGroundHitCapacity = 8;
    mutable std::array<RaycastHit, kGroundHitCapacity> groundHits_{};
};

}  // namespace varn
