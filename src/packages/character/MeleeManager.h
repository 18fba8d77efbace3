#pragma once

#include <array>

#include "packages/character/CharacterEvent.h"
#include "packages/character/DamageRecord.h"
#include "platform/engine/Component.h"

namespace varn {

class Collider;
class HealthComponent;

// The character's melee fighting: a weak and a strong attack that hit, once each, every
// health component in a sphere in front of the character attackHitDelay seconds after
// the attack starts; the attack lasts attackDuration. Blocking is a flag of the melee
// input; what it shields is up to the health layers.
class MeleeManager : public Component {
    VARN_COMPONENT(MeleeManager)

    int weakAttackDamage = 10;
    int strongAttackDamage = 25;
    // Centre of the hit sphere in front of the character, and its radius.
    float attackRange = 1.0f;
    float attackRadius = 0.8f;
    float attackHitDelay = 0.2f;
    float attackDuration = 0.5f;
    int hitLayers = ~0;
    bool strongAttackRagdoll = false;

    bool isAttacking = false;
    bool isStrongAttack = false;
    float attackTimer = 0.0f;

    // Raised for every target hit, with the damage it received.
    CharacterEvent<const DamageRecord&> onDamageHit;

    void Update() override;

    // ---- virtual hooks ----
    virtual bool CanAttack() const { return !isAttacking; }
    virtual void WeakAttack();
    virtual void StrongAttack();

private:
    void StartAttack(bool strong);
    void HitTargets();
    HealthComponent* TargetOf(Collider& collider) const;

    static constexpr int kMaxTargets = 8;
    std::array<Collider*, kMaxTargets> overlaps_{};
    std::array<const HealthComponent*, kMaxTargets> hitThisAttack_{};
    int hitCount_ = 0;
    bool hitDone_ = false;
};

}  // namespace varn
