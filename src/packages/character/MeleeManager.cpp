/*
 * Runs timed melee attacks: an accepted request sets the attack state and an animator trigger,
 * then Update counts the time and lands the hits in one pass. HitTargets collects the colliders in
 * a sphere, maps them to health components and damages those. The state set by StartAttack ties
 * these steps together, and CanAttack guards it against a restart in mid-swing.
 */
#include "packages/character/MeleeManager.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/HealthComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace varn {

VARN_REGISTER(MeleeManager, Component) {
    type.Field("weakAttackDamage", &MeleeManager::weakAttackDamage);
    type.Field("strongAttackDamage", &MeleeManager::strongAttackDamage);
    type.Field("attackRange", &MeleeManager::attackRange);
    type.Field("attackRadius", &MeleeManager::attackRadius);
    type.Field("attackHitDelay", &MeleeManager::attackHitDelay);
    type.Field("attackDuration", &MeleeManager::attackDuration);
    type.Field("hitLayers", &MeleeManager::hitLayers);
    type.Field("strongAttackRagdoll", &MeleeManager::strongAttackRagdoll);
    type.Field("isAttacking", &MeleeManager::isAttacking);
    type.Operation("WeakAttack", &MeleeManager::WeakAttack);
    type.Operation("StrongAttack", &MeleeManager::StrongAttack);
}

void MeleeManager::WeakAttack() {
    if (CanAttack()) StartAttack(false);
}

void MeleeManager::StrongAttack() {
    if (CanAttack()) StartAttack(true);
}

void MeleeManager::StartAttack(bool strong) {
    isAttacking = true;
    isStrongAttack = strong;
    attackTimer = 0.0f;
    // Resetting the count is enough to forget the last attack's targets, because entries at or
    // past hitCount_ are not read.
    hitCount_ = 0;
    hitDone_ = false;
    if (Animator* animator = Object().GetComponentInChildren<Animator>(true)) {
        const int trigger =
            strong ? CharacterAnimatorParameters::StrongAttack : CharacterAnimatorParameters::WeakAttack;
        // A character whose animator lacks the trigger still attacks: the hit timing comes from
        // attackTimer, not from the animation.
        if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
    }
}

void MeleeManager::Update() {
    if (!isAttacking) return;
    attackTimer += Time::DeltaTime();
    // hitDone_ limits an attack to one hit pass. With the default times and frames of 0.15 s the
    // timer reads 0.15, 0.3, 0.45, 0.6: targets are hit at 0.3 and the attack ends at 0.6.
    if (!hitDone_ && attackTimer >= attackHitDelay) {
        hitDone_ = true;
        HitTargets();
    }
    // Tested after the hit pass, so a long frame that crosses both times still hits before the
    // attack ends.
    if (attackTimer >= attackDuration) isAttacking = false;
}

HealthComponent* MeleeManager::TargetOf(Collider& collider) const {
    SceneObject& other = collider.Object();
    if (&other == &Object() || other.IsDescendantOf(Object())) return nullptr;
    return other.GetComponentInParent<HealthComponent>();
}

void MeleeManager::HitTargets() {
    const Transform& t = GetTransform();
    // With range 1 and radius 0.8 the sphere begins 0.2 units ahead of the character's axis.
    const Vec3 centre = t.Position() + Vec3::Up() + t.Forward() * attackRange;
    const int count = Physics::OverlapSphereNonAlloc(centre, attackRadius, overlaps_.data(), kMaxTargets, hitLayers,
                                                     QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        HealthComponent* target = TargetOf(*overlaps_[i]);
        if (target == nullptr) continue;
        bool alreadyHit = false;
        // A body with several colliders turns up several times in overlaps_ but has one health
        // component; without this scan it would take the damage once per collider.
        for (int h = 0; h < hitCount_; ++h) alreadyHit = alreadyHit || hitThisAttack_[h] == target;
        if (alreadyHit || hitCount_ >= kMaxTargets) continue;
        hitThisAttack_[hitCount_++] = target;
        DamageRecord damage(isStrongAttack ? strongAttackDamage : weakAttackDamage,
                            isStrongAttack && strongAttackRagdoll);
        damage.sender = Object().Self();
        damage.receiver = target->Object().Self();
        damage.hitPosition = centre;
        damage.damageType = "melee";
        target->TakeDamage(damage);
        onDamageHit.Invoke(damage);
    }
}

}  // namespace varn
