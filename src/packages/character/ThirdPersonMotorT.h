#pragma once

#include <cmath>

#include "packages/character/CharacterMotor.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

// The motor layer of the chain: the physics of the character on a Rigidbody and a
// CapsuleCollider of its object. Its state and settings are those of CharacterMotor
// (the chain-independent face it also derives from); this layer implements the ground
// check, movement, air control, jump timing, roll, stamina, capsule height and fall
// damage. Everything here runs in the physics step, driven by the controller layer.
//
// Ground: a ray and a slightly thinner sphere are cast down from the capsule's centre
// (the character's own colliders and triggers are skipped); the nearer hit gives the
// ground distance below the feet and the ground angle. Within groundMinDistance the
// character is grounded, beyond groundMaxDistance it is in the air, in between it keeps
// its state. Landing checks fall damage from the highest point reached. Ground steeper
// than slopeLimit makes it slide.
template <class Base>
class ThirdPersonMotorT : public Base, public CharacterMotor {
public:
    Ref<Rigidbody> body;
    Ref<CapsuleCollider> capsule;

    void OnCreate() override {
        Base::OnCreate();
        FindBodyParts();
    }
    void OnStart() override {
        Base::OnStart();
        InitMotor();
    }
    void OnEnable() override {
        Base::OnEnable();
        CharacterMotor::SetShared(*this);
    }
    void OnDisable() override {
        CharacterMotor::ClearShared(*this);
        Base::OnDisable();
    }

    // ---- CharacterMotor: parts ----
    SceneObject& CharacterObject() const override { return this->Object(); }
    Transform& CharacterTransform() const override { return this->Object().GetTransform(); }
    Rigidbody* Body() const override { return body.Get(); }
    Animator* CharacterAnimator() const override { return this->animator.Get(); }
    CapsuleCollider* Capsule() const override { return capsule.Get(); }
    float CapsuleRadius() const override {
        const CapsuleCollider* c = capsule.Get();
        return c != nullptr ? c->radius : colliderRadiusDefault;
    }
    float CapsuleHeight() const override {
        const CapsuleCollider* c = capsule.Get();
        return c != nullptr ? c->height : colliderHeightDefault;
    }
    bool IsDead() const override { return Base::IsDead(); }
    bool IsRagdolled() const override { return this->isRagdolled; }

    // ---- damage ----
    // Rolling immunity first: a rolling character ignores the damage (and, unless immune
    // to that too, still goes limp when it asks for a ragdoll); otherwise ApplyDamage.
    void TakeDamage(DamageRecord& damage) override {
        if (this->currentHealth <= 0.0f || RollingDamageImmunity()) {
            if (damage.activeRagdoll && !RollingRagdollImmunity()) this->ActiveRagdoll(damage);
            return;
        }
        if (damage.activeRagdoll && RollingRagdollImmunity()) damage.activeRagdoll = false;
        ApplyDamage(damage);
    }
    // The normal damage handling, without immunities: health, then the ragdoll request.
    virtual void ApplyDamage(DamageRecord& damage) {
        Base::TakeDamage(damage);
        if (damage.activeRagdoll) this->ActiveRagdoll(damage);
    }

    // ---- virtual hooks of the physics step ----
    // Measures the ground and updates grounded, sliding, landing and fall damage.
    virtual void CheckGround() {
        MeasureGround();
        if (disableCheckGround) return;
        const bool wasGrounded = isGrounded;
        if (groundDistance <= groundMinDistance) {
            isGrounded = true;
        } else if (groundDistance >= groundMaxDistance) {
            isGrounded = false;
        }
        const float height = CharacterTransform().Position().y;
        if (!isGrounded) {
            heightReached = MathUtil::Max(heightReached, height);
            if (Rigidbody* rb = Body()) airVerticalVelocity_ = rb->velocity.y;
        } else if (!wasGrounded) {
            OnLanding();
            heightReached = height;
        } else {
            heightReached = height;
        }
        isSliding = isGrounded && !isJumping && groundAngle > slopeLimit && !customAction;
    }
    // Steers in the air toward the move direction at airSpeed.
    virtual void AirControl() {
        Rigidbody* rb = Body();
        if (rb == nullptr || isGrounded || customAction) return;
        ApplyFallGravity(*rb);
        if (lockMovement) return;
        const Vec3 target = moveDirection * airSpeed;
        const float blend = MathUtil::Clamp01(airSmooth * Time::DeltaTime());
        rb->velocity.x = MathUtil::LerpUnclamped(rb->velocity.x, target.x, blend);
        rb->velocity.z = MathUtil::LerpUnclamped(rb->velocity.z, target.z, blend);
    }
    // Shrinks the capsule while crouching or rolling and restores it otherwise.
    virtual void ControlCapsuleHeight() {
        CapsuleCollider* c = capsule.Get();
        if (c == nullptr) return;
        const bool low = isCrouching || isRolling;
        const float height = low ? colliderHeightDefault * crouchHeightFactor : colliderHeightDefault;
        if (c->height == height) return;
        c->height = height;
        c->center = Vec3(colliderCenterDefault.x, colliderCenterDefault.y - (colliderHeightDefault - height) * 0.5f,
                         colliderCenterDefault.z);
    }
    // A forward jump only when nothing stands right in front of the chest.
    virtual bool JumpFwdCondition() const {
        const Transform& t = CharacterTransform();
        const Vec3 origin = t.Position() + Vec3::Up() * (CapsuleHeight() * 0.5f);
        return !CastIgnoringSelf(origin, CapsuleRadius() * 0.5f, t.Forward(), CapsuleRadius() + 0.5f, groundLayer);
    }
    // Damage from the highest point reached down to the ground, on landing fast enough.
    virtual void CheckFallDamage() {
        if (airVerticalVelocity_ > fallMinVerticalVelocity || fallDamage <= 0.0f || customAction) return;
        // From where the feet meet the ground: landing is seen a little before the contact.
        const float landing = CharacterTransform().Position().y - groundDistance;
        const float fall = heightReached - landing - fallMinHeight;
        if (fall <= 0.0f) return;
        DamageRecord damage(static_cast<int>(fall * fallDamage), true);
        damage.receiver = this->Object().Self();
        TakeDamage(damage);
    }
    // Whether there is room above the crouched character to stand up.
    virtual bool CanStandUp() const {
        const Vec3 origin =
            CharacterTransform().Position() + Vec3::Up() * (colliderHeightDefault * crouchHeightFactor * 0.5f);
        const float distance = crouchHeadDetect + colliderHeightDefault * (1.0f - crouchHeightFactor) * 0.5f;
        return !CastIgnoringSelf(origin, CapsuleRadius() * 0.9f, Vec3::Up(), distance, autoCrouchLayer);
    }

    // ---- stamina ----
    void ReduceStamina(float amount, bool perSecond) override {
        const float before = currentStamina;
        currentStamina -= perSecond ? amount * Time::DeltaTime() : amount;
        if (currentStamina <= 0.0f) {
            currentStamina = 0.0f;
            if (before > 0.0f) onStaminaEnd.Invoke();
        }
    }

protected:
    void FindBodyParts() {
        SceneObject& object = this->Object();
        if (!body) {
            if (Rigidbody* found = object.GetComponent<Rigidbody>()) body = Ref<Rigidbody>(found);
        }
        if (!capsule) {
            if (CapsuleCollider* found = object.GetComponent<CapsuleCollider>()) capsule = Ref<CapsuleCollider>(found);
        }
    }
    void InitMotor() {
        FindBodyParts();
        if (Rigidbody* rb = body.Get()) rb->constraints = rb->constraints | RigidbodyConstraints::FreezeRotation;
        if (CapsuleCollider* c = capsule.Get()) {
            // The motor sets the walking velocity itself: feet that rub on the ground would
            // only slow each step short of it.
            c->SetFriction(0.0f);
            colliderHeightDefault = c->height;
            colliderRadiusDefault = c->radius;
            colliderCenterDefault = c->center;
        }
        currentStamina = maxStamina;
        heightReached = CharacterTransform().Position().y;
        if (locomotionType == LocomotionType::OnlyStrafe) isStrafing = true;
        MeasureGround();
        isGrounded = groundDistance <= groundMinDistance;
    }

    // One physics step of the motor, before the controller moves and turns the character.
    void UpdateMotor() {
        const float dt = Time::DeltaTime();
        if (Rigidbody* rb = Body()) verticalVelocity = rb->velocity.y;
        this->UpdateRagdoll(dt);
        CheckGround();
        ControlCapsuleHeight();
        ControlStamina(dt);
        ControlJumpBehaviour(dt);
        ControlRollBehaviour(dt);
        AirControl();
        StickToGround();
    }

    // The speed the mode asks for: crouch, sprint, walk or run.
    void SetControllerMoveSpeed(const MovementSpeed& speed) {
        if (isCrouching)
            moveSpeed = speed.crouchSpeed;
        else if (isSprinting)
            moveSpeed = speed.sprintSpeed;
        else if (speed.walkByDefault || isWalking)
            moveSpeed = speed.walkSpeed;
        else
            moveSpeed = speed.runningSpeed;
    }

    // Moves along the ground in the direction (length 0..1) at moveSpeed, smoothed.
    void MoveCharacter(const Vec3& direction) {
        Rigidbody* rb = Body();
        if (rb == nullptr || !isGrounded || isJumping) return;
        Vec3 target = (lockMovement || customAction || isSliding)
                          ? Vec3::Zero()
                          : direction * (moveSpeed * MathUtil::Clamp01(direction.Length()));
        if (isRolling) target = rollDirection_ * rollSpeed;
        const float blend = MathUtil::Clamp01(CurrentMovementSpeed().movementSmooth * Time::DeltaTime());
        if (isRolling)
            groundVelocity_ = target;
        else
            groundVelocity_ = Vec3::LerpUnclamped(groundVelocity_, target, blend);
        Vec3 velocity = groundVelocity_;
        if (groundVelocity_.SqrLength() > 1e-8f && groundAngle > 0.5f && groundAngle <= slopeLimit) {
            // Along the slope, so that walking up or down keeps the speed and the feet.
            const float speed = velocity.Length();
            velocity = Vec3::ProjectOnPlane(velocity, groundHit.normal).Normalized() * speed;
        }
        if (isSliding) velocity = SlideVelocity();
        rb->velocity.x = velocity.x;
        rb->velocity.z = velocity.z;
        if (velocity.y != 0.0f && !isSliding) rb->velocity.y = velocity.y;
        if (isSliding) rb->velocity.y = MathUtil::Min(rb->velocity.y, velocity.y);
        horizontalSpeed = Vec3(groundVelocity_.x, 0.0f, groundVelocity_.z).Length();
    }

    // Turns toward the direction at the given speed (a share per second).
    void RotateTowards(const Vec3& direction, float rotationSpeed) {
        Vec3 flat(direction.x, 0.0f, direction.z);
        if (flat.SqrLength() < 1e-8f) return;
        Transform& t = CharacterTransform();
        const Quat target = Quat::LookRotation(flat.Normalized());
        t.SetRotation(Quat::Slerp(t.Rotation(), target, MathUtil::Clamp01(rotationSpeed * Time::DeltaTime())));
    }

    void StartRoll(const Vec3& heading) {
        Vec3 flat(heading.x, 0.0f, heading.z);
        if (flat.SqrLength() < 1e-8f) flat = CharacterTransform().Forward();
        flat.y = 0.0f;
        rollDirection_ = flat.Normalized();
        isRolling = true;
        rollCounter = rollDuration;
        RotateToDirectionNow(rollDirection_);
    }

    void RotateToDirectionNow(const Vec3& direction) {
        Vec3 flat(direction.x, 0.0f, direction.z);
        Transform& t = CharacterTransform();
        if (flat.SqrLength() < 1e-8f) flat = t.Forward();
        flat.y = 0.0f;
        if (flat.SqrLength() < 1e-8f) return;
        const Vec3 euler = t.EulerAngles();
        const float yaw = std::atan2(flat.x, flat.z) * MathUtil::kRad2Deg;
        t.SetEulerAngles(Vec3(euler.x, yaw, euler.z));
    }

    // Spending by the motor's own actions holds recovery back for a while.
    void SpendStamina(float amount) {
        ReduceStamina(amount, false);
        currentStaminaRecoveryDelay = staminaRecoveryDelay;
    }

    // True when a cast from origin hits something that is not part of this character.
    bool CastIgnoringSelf(const Vec3& origin, float radius, const Vec3& direction, float distance, int mask) const {
        RaycastHit* hits = groundHits_.data();
        return Physics::SphereCastNonAlloc(origin, radius, direction, hits, kGroundHitCapacity, distance, mask,
                                           QueryTriggerInteraction::Ignore, &this->Object()) > 0;
    }

private:
    // How far the sphere has to travel for its answer to count. The first hit it reports
    // beyond its start is taken only when it is nearer than the ray's: a surface the ray hit
    // at rayDistance meets the sphere's lowest point at the latest when the sphere's centre is
    // rayDistance - radius down, so nothing beyond that (plus a hair for rounding) could win,
    // and a ray that hit inside the sphere leaves it nothing to find (0: no cast). A long
    // sweep is not free: every collider in the column below is tried. Without a ray hit, the
    // whole range.
    static float SphereReach(float rayDistance, float radius, float range) {
        constexpr float kRounding = 0.01f;
        if (rayDistance < 0.0f) return range;
        return MathUtil::Min(range, rayDistance - radius + kRounding);
    }

    void MeasureGround() {
        const Transform& t = CharacterTransform();
        const float halfHeight = colliderHeightDefault * 0.5f;
        const Vec3 centre = t.Position() + Vec3::Up() * halfHeight;
        const float range = halfHeight + groundCheckRange;
        float best = groundCheckRange;
        RaycastHit bestHit;
        bool found = false;
        // Both casts start inside the character's own capsule: the queries leave it out before
        // Bullet looks at it, rather than having it solved and thrown away here.
        const SceneObject* self = &this->Object();
        if (Physics::Raycast(centre, Vec3::Down(), bestHit, range, groundLayer, QueryTriggerInteraction::Ignore,
                             self)) {
            best = bestHit.distance - halfHeight;
            found = true;
        }
        // The sphere finds ledges the thin ray misses while the feet still stand on them.
        const float radius = CapsuleRadius() * 0.9f;
        const float reach = SphereReach(found ? bestHit.distance : -1.0f, radius, range);
        const int spheres = reach > 0.0f ? Physics::SphereCastNonAlloc(centre, radius, Vec3::Down(), groundHits_.data(),
                                                                       kGroundHitCapacity, reach, groundLayer,
                                                                       QueryTriggerInteraction::Ignore, self)
                                         : 0;
        for (int i = 0; i < spheres; ++i) {
            if (groundHits_[i].distance <= 0.0f) continue;
            const float distance = groundHits_[i].distance + radius - halfHeight;
            if (!found || distance < best) {
                best = distance;
                if (!found) bestHit = groundHits_[i];
                found = true;
            }
            break;
        }
        groundDistance = found ? MathUtil::Max(best, 0.0f) : groundCheckRange;
        groundHit = bestHit;
        groundAngle = found ? Vec3::Angle(bestHit.normal, Vec3::Up()) : 0.0f;
    }

    void OnLanding() {
        CheckFallDamage();
        if (jumpCounter <= 0.0f && jumpDelayCounter <= 0.0f) isJumping = false;
        airVerticalVelocity_ = 0.0f;
        onLand.Invoke();
    }

    void ControlStamina(float dt) {
        if (isSprinting && inputMagnitude > 0.1f && isGrounded) {
            ReduceStamina(sprintStamina, true);
            currentStaminaRecoveryDelay = staminaRecoveryDelay;
            if (currentStamina <= 0.0f) isSprinting = false;
            return;
        }
        if (currentStaminaRecoveryDelay > 0.0f) {
            currentStaminaRecoveryDelay = MathUtil::Max(currentStaminaRecoveryDelay - dt, 0.0f);
            return;
        }
        currentStamina = MathUtil::Min(currentStamina + staminaRecovery * dt, maxStamina);
    }

    void ControlJumpBehaviour(float dt) {
        if (!isJumping) return;
        if (jumpDelayCounter > 0.0f) {
            jumpDelayCounter -= dt;
            return;
        }
        if (jumpCounter <= 0.0f) return;
        jumpCounter -= dt;
        if (Rigidbody* rb = Body()) rb->velocity.y = jumpHeight;
        if (jumpCounter <= 0.0f) {
            jumpCounter = 0.0f;
            isJumping = false;
        }
    }

    void ControlRollBehaviour(float dt) {
        if (!isRolling) return;
        rollCounter -= dt;
        if (rollCounter <= 0.0f) {
            rollCounter = 0.0f;
            isRolling = false;
        }
    }

    void ApplyFallGravity(Rigidbody& rb) {
        if (!rb.useGravity || isJumping) return;
        rb.velocity.y = MathUtil::Max(rb.velocity.y + extraGravity * Time::DeltaTime(), limitFallVelocity);
    }

    // On a small drop while walking (a step down, the top of a slope) the feet are pulled
    // back to the ground instead of floating off it.
    void StickToGround() {
        Rigidbody* rb = Body();
        if (rb == nullptr || !isGrounded || isJumping || customAction || !rb->useGravity || disableCheckGround) return;
        if (groundDistance > 0.05f) rb->velocity.y = MathUtil::Min(rb->velocity.y, -groundDistance / Time::DeltaTime());
    }

    Vec3 SlideVelocity() const {
        const Vec3 down = Vec3::ProjectOnPlane(Vec3::Down(), groundHit.normal).Normalized();
        return down * MathUtil::Max(freeSpeed.runningSpeed, 4.0f);
    }

    Vec3 groundVelocity_;
    Vec3 rollDirection_;
    float airVerticalVelocity_ = 0.0f;
};

}  // namespace varn
