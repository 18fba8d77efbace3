/*
 * Runs a hostile creature frame by frame: Update finds the prey, drops out through Idle when there
 * is nothing to chase, and otherwise claims the attack turn, steers, bites and counts down its
 * timers. Movement goes out as input on the AnimalController of the same object, and the animator
 * gets matching flags. The static attacker_ ties the instances together, so each path that ends a
 * chase has to go through PassTurn or the rest of the pack would keep waiting.
 */
#include "packages/animal/AnimalBiteBrain.h"

#include <cmath>

#include "packages/animal/AnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace varn {

VARN_REGISTER(AnimalBiteBrain, Component) {
    type.Field("preyTag", &AnimalBiteBrain::preyTag);
    type.Field("chaseRange", &AnimalBiteBrain::chaseRange);
    type.Field("biteRange", &AnimalBiteBrain::biteRange);
    type.Field("biteDamage", &AnimalBiteBrain::biteDamage);
    type.Field("biteInterval", &AnimalBiteBrain::biteInterval);
    type.Field("aimTolerance", &AnimalBiteBrain::aimTolerance);
    type.Field("avoidDistance", &AnimalBiteBrain::avoidDistance);
    type.Field("waitDistance", &AnimalBiteBrain::waitDistance);
    type.Field("bitesPerTurn", &AnimalBiteBrain::bitesPerTurn);
    type.Field("hasTurn", &AnimalBiteBrain::hasTurn);
    type.Field("chasing", &AnimalBiteBrain::chasing);
    type.Field("bites", &AnimalBiteBrain::bites);
}

// One slot for all instances, even those with different prey tags.
Ref<AnimalBiteBrain> AnimalBiteBrain::attacker_;

void AnimalBiteBrain::OnDestroy() {
    PassTurn();
}

// Called on every chasing frame, so the holder returns early and keeps its bite count and wind-up.
// With a bite limit and the default interval of 1.5, a new holder waits at least 0.75 s; fmax
// keeps a longer cooldown and lifts one that has run below zero.
bool AnimalBiteBrain::TakeTurn() {
    if (attacker_.Get() == this) return true;
    if (attacker_ || restTime_ > 0.0f) return false;
    attacker_ = Ref<AnimalBiteBrain>(this);
    hasTurn = true;
    turnBites_ = 0;
    // A wind-up before the first bite of a turn: the prey sees it coming.
    if (bitesPerTurn > 0) biteCooldown_ = std::fmax(biteCooldown_, biteInterval * 0.5f);
    return true;
}

// Does nothing for a creature that is not the holder, so Idle can call it every frame without
// restarting the rest. That rest, 3 s by default, lets a waiting creature claim the turn before
// this one can.
void AnimalBiteBrain::PassTurn() {
    if (attacker_.Get() != this) return;
    attacker_ = {};
    hasTurn = false;
    releaseIn_ = 0.0f;
    restTime_ = biteInterval * 2.0f;
}

void AnimalBiteBrain::OnCreate() {
    body_ = Ref<AnimalController>(Object().GetComponent<AnimalController>());
    animator_ = Ref<Animator>(Object().GetComponent<Animator>());
}

// Either sign of death is enough: the animator's "die" flag or the controller's own isDead.
bool AnimalBiteBrain::Dead() const {
    const Animator* animator = animator_.Get();
    if (animator && animator->HasController() && animator->HasParameter("die") && animator->GetBool("die")) return true;
    const AnimalController* body = body_.Get();
    return body && body->isDead;
}

void AnimalBiteBrain::Idle() {
    chasing = false;
    PassTurn();
    if (AnimalController* body = body_.Get()) {
        body->moveInput = {};
        body->runInput = false;
    }
    Animator* animator = animator_.Get();
    if (animator && animator->IsActiveAndEnabled() && animator->HasController() && !Dead()) {
        animator->SetBool("run", false);
        animator->SetBool("attack", false);
    }
}

void AnimalBiteBrain::Update() {
    if (!body_) return;
    if (Dead()) {
        chasing = false;
        PassTurn();
        body_->moveInput = {};
        return;
    }
    if (restTime_ > 0.0f) restTime_ -= Time::DeltaTime();
    // The tag search runs only while no prey is held; an inactive prey is kept and idled on.
    if (!prey_) prey_ = ObjectRef(Engine::Current().FindWithTag(preyTag));
    SceneObject* prey = prey_.Get();
    if (!prey || !prey->ActiveInHierarchy()) {
        Idle();
        return;
    }
    AnimalController* preyBody = prey->GetComponent<AnimalController>();
    if (preyBody && preyBody->isDead) {
        Idle();
        return;
    }
    const Vec3 preyPosition = prey->GetTransform().Position();
    const float distance = Vec3::Distance(GetTransform().Position(), preyPosition);
    if (distance > chaseRange) {
        Idle();
        return;
    }
    chasing = true;
    // Claimed only after the range and death checks, so a creature that cannot chase never blocks
    // the others.
    const bool attacking = TakeTurn();
    // The attacker stops at 0.8 of biteRange, 2.0 against 2.5 by default, so it stands inside its
    // reach. This overwrites moveInput, so the detour below must come after it.
    SteerTowards(preyPosition, distance, attacking ? biteRange * 0.8f : waitDistance);
    // Something other than the prey or walkable ground ahead: swing right around it.
    if (distance > biteRange && Blocked(prey)) body_->moveInput.x = 1.0f;
    // Runs down out of reach too, so an attacker that arrives late can bite at once.
    biteCooldown_ -= Time::DeltaTime();
    const bool inReach = attacking && releaseIn_ <= 0.0f && distance <= biteRange;
    if (Animator* animator = animator_.Get(); animator && animator->IsActiveAndEnabled() && animator->HasController()) {
        animator->SetBool("run", body_->moveInput.y > 0.0f);
        animator->SetBool("attack", inReach);
    }
    if (inReach && biteCooldown_ <= 0.0f) {
        biteCooldown_ = biteInterval;
        ++bites;
        // Prey without an AnimalController is still chased and the bite counted, but no damage is
        // dealt.
        if (preyBody) preyBody->TakeDamage(biteDamage);
        // Its last bite of the turn: it keeps the turn a while without biting, then passes it.
        if (bitesPerTurn > 0 && ++turnBites_ >= bitesPerTurn) releaseIn_ = biteInterval;
    }
    // While this runs, inReach stays false, yet the creature still holds the turn and steers as
    // the attacker.
    if (releaseIn_ > 0.0f) {
        releaseIn_ -= Time::DeltaTime();
        if (releaseIn_ <= 0.0f) PassTurn();
    }
}

bool AnimalBiteBrain::Blocked(const SceneObject* prey) const {
    // Rays, not a sweep: a sweep against the terrain's compound shape allocates every frame.
    const Transform& transform = GetTransform();
    const Vec3 forward = transform.Forward();
    const Vec3 side = transform.Right() * 0.35f;
    RaycastHit hits[8];
    for (const Vec3& from : {transform.Position() + side, transform.Position() - side}) {
        const int count = Physics::RaycastNonAlloc(from, forward, hits, 8, avoidDistance);
        for (int i = 0; i < count; ++i) {
            if (!hits[i].collider) continue;
            const SceneObject& other = hits[i].collider->Object();
            if (&other == &Object() || &other == prey || other.IsDescendantOf(Object())) continue;
            // Surfaces tilted less than about 53 degrees from level (acos 0.6) count as ground to
            // walk on, not as obstacles.
            if (hits[i].normal.y > 0.6f) continue;
            return true;
        }
    }
    return false;
}

void AnimalBiteBrain::SteerTowards(const Vec3& preyPosition, float distance, float stopDistance) {
    Vec3 toPrey = preyPosition - GetTransform().Position();
    toPrey.y = 0.0f;
    Vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    float turn = 0.0f;
    // Flattened first so height does not affect the turn. With the prey straight above or below
    // there is no direction to normalize, and turn stays 0.
    if (toPrey.SqrLength() > 1e-6f && forward.SqrLength() > 1e-6f) {
        toPrey = toPrey.Normalized();
        forward = forward.Normalized();
        const float side = Vec3::Cross(forward, toPrey).y;
        // The clamp keeps rounding from pushing the dot product past 1, where acos gives NaN. Prey
        // at a right angle gives 90 degrees, beyond the default tolerance of 10, so it turns
        // fully.
        const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, Vec3::Dot(forward, toPrey)))) * 57.2957795f;
        if (angle > aimTolerance) turn = side >= 0.0f ? 1.0f : -1.0f;
        if (angle > 90.0f && side == 0.0f) turn = 1.0f;
    }
    // A positive cross product's y puts the prey on the right (x right, y up, z forward).
    body_->moveInput = {turn, distance > stopDistance ? 1.0f : 0.0f};
    body_->runInput = true;
}

}  // namespace varn
