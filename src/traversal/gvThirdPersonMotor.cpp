/*
 * Adds the traversal abilities to the character motor. The start step stores references to the
 * grappling rope and the multi-jump, the queries read them, and damage handling asks the queries
 * whether the rope shields the hero. Fall damage goes through TakeDamage too, so the same
 * immunities apply to it.
 */
#include "traversal/gvThirdPersonMotor.h"

#include <cmath>

#include "packages/character/CharacterReflection.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvMultiJump.h"

namespace varn {

void gvThirdPersonMotor::OnStart() {
    ThirdPersonMotorT<gvCharacter>::OnStart();
    SceneObject& object = Object();
    // Looked up only here, so a component added later is not noticed. Either reference may be
    // null, and the availability queries then answer false.
    kltGrapplingRope = object.GetComponent<gvGrapplingRope>();
    kltMultiJump = object.GetComponent<gvMultiJump>();
}

bool gvThirdPersonMotor::IsGrapplingRopeAvailable() const {
    const gvGrapplingRope* rope = kltGrapplingRope.Get();
    return rope != nullptr && rope->IsAvailable();
}

bool gvThirdPersonMotor::IsGrapplingRopeOnAction() const {
    return IsGrapplingRopeAvailable() && kltGrapplingRope->isOnAction;
}

bool gvThirdPersonMotor::IsGrapplingRopeOnMoveAction() const {
    return IsGrapplingRopeAvailable() && kltGrapplingRope->isOnMoveAction;
}

bool gvThirdPersonMotor::IsMultiJumpAvailable() const {
    const gvMultiJump* multiJump = kltMultiJump.Get();
    return multiJump != nullptr && multiJump->IsAvailable();
}

bool gvThirdPersonMotor::IgnoreDamageGrapplingRope() const {
    return IsGrapplingRopeOnMoveAction() && kltGrapplingRope->noDamageOnAction;
}

bool gvThirdPersonMotor::IgnoreDamageActiveRagdollGrapplingRope() const {
    return IsGrapplingRopeOnMoveAction() && kltGrapplingRope->noRagdollOnAction;
}

void gvThirdPersonMotor::TakeDamage(DamageRecord& damage) {
    // Worked out before the early return because both paths need it: a hit that costs no health
    // can still start the ragdoll.
    const bool ragdollImmune = RollingRagdollImmunity() || IgnoreDamageActiveRagdollGrapplingRope();
    if (currentHealth <= 0.0f || RollingDamageImmunity() || IgnoreDamageGrapplingRope()) {
        if (damage.activeRagdoll && !ragdollImmune) ActiveRagdoll(damage);
        return;
    }
    // The record is the caller's own, passed by reference, so the caller sees the cleared flag as
    // well.
    if (damage.activeRagdoll && ragdollImmune) damage.activeRagdoll = false;
    ApplyDamage(damage);
}

void gvThirdPersonMotor::ResetStamina() {
    currentStamina = maxStamina;
}

void gvThirdPersonMotor::RotateToDirection(const Vec3& direction, bool /*immediate*/) {
    if (customAction || isRagdolled || isSliding) return;
    if (!isGrounded && !jumpAndRotate) return;
    Transform& t = CharacterTransform();
    Vec3 look(direction.x, 0.0f, direction.z);
    // A purely vertical direction has no heading; without this, atan2(0, 0) would turn the hero to
    // yaw 0.
    if (look.SqrLength() == 0.0f) look = t.Forward();
    const Vec3 euler = t.EulerAngles();
    // Passing x first measures yaw from +z toward +x: (1, 0, 0) gives 90, and (-1, 0, 0) gives
    // -90, which Repeat turns into 270.
    const float yaw = std::atan2(look.x, look.z) * MathUtil::kRad2Deg;
    t.SetEulerAngles(Vec3(euler.x, MathUtil::Repeat(yaw, 360.0f), euler.z));
}

bool gvThirdPersonMotor::CanExitCrouch(bool checkByForce) {
    if (isCrouching && !checkByForce) return true;
    const float radius = CapsuleRadius();
    // Height 1.8 and radius 0.3 start the cast 0.6 above the position. The sphere is a tenth
    // narrower than the capsule, 0.27 here, which leaves a gap to walls the hero is touching.
    const Vec3 origin = CharacterTransform().Position() + Vec3::Up() * (CapsuleHeight() * 0.5f - radius);
    return !CeilingAbove(radius * 0.9f, origin, crouchHeadDetect - radius * 0.1f);
}

// The cast starts inside the character's own capsule, which the query leaves out; only what
// lies above the character counts as a ceiling.
bool gvThirdPersonMotor::CeilingAbove(float radius, const Vec3& origin, float distance) {
    const int count =
        Physics::SphereCastNonAlloc(origin, radius, Vec3::Up(), groundHits_.data(), kGroundHitCapacity, distance,
                                    autoCrouchLayer, QueryTriggerInteraction::Ignore, &Object());
    if (count == 0) return false;
    // Taken as returned, without a search for the nearest hit, since one hit is enough for the
    // answer.
    groundHit = groundHits_[0];
    return true;
}

void gvThirdPersonMotor::KLTCheckFallDamage(float minHeight, float minVerticalVelocity) {
    const Rigidbody* rb = Body();
    const float vertical = rb != nullptr ? rb->velocity.y : verticalVelocity;
    // With a limit of -10, a speed of -8 leaves here and -12 goes on. A minHeight of 0 switches
    // fall damage off instead of making every drop count.
    if (vertical > minVerticalVelocity || minHeight == 0.0f || customAction || fallDamage == 0.0f) return;
    const float fall = heightReached - CharacterTransform().Position().y - minHeight;
    if (fall <= 0.0f) return;
    // The cast drops the fraction: a peak of 12, a landing at 4 and minHeight 3 leave 5, and a
    // fallDamage of 2.5 makes 12.5, so 12 points.
    DamageRecord damage(static_cast<int>(fall * fallDamage), true);
    damage.receiver = Object().Self();
    TakeDamage(damage);
}

void gvThirdPersonMotor::AirControl() {
    ThirdPersonMotorT<gvCharacter>::AirControl();
}

void gvThirdPersonMotor::CheckGround() {
    ThirdPersonMotorT<gvCharacter>::CheckGround();
}

void gvThirdPersonMotor::ControlCapsuleHeight() {
    ThirdPersonMotorT<gvCharacter>::ControlCapsuleHeight();
}

bool gvThirdPersonMotor::JumpFwdCondition() const {
    return ThirdPersonMotorT<gvCharacter>::JumpFwdCondition();
}

VARN_REGISTER(gvThirdPersonMotor, gvCharacter) {
    DeclareMotorFields(type);
    type.Field("kltGrapplingRope", &gvThirdPersonMotor::kltGrapplingRope);
    type.Field("kltMultiJump", &gvThirdPersonMotor::kltMultiJump);
    type.Operation("ResetStamina", &gvThirdPersonMotor::ResetStamina);
}

}  // namespace varn
