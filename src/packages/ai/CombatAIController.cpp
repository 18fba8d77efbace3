/*
 * Picks the attack by straight-line distance: beyond meleeDistance the base class fires, otherwise
 * damage goes directly to the health found through the target.
 */
#include "packages/ai/CombatAIController.h"

#include "packages/character/DamageRecord.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace varn {

bool CombatAIController::Attack(SceneObject& target) {
    const Vec3 d = target.GetTransform().Position() - GetTransform().Position();
    // A target at exactly meleeDistance counts as close: with the default 2.0, it is struck at 2.0
    // and shot at from 2.1.
    if (d.Length() > meleeDistance) return ShooterAIController::Attack(target);
    HealthComponent* health = target.GetComponentInParent<HealthComponent>();
    if (health == nullptr || health->IsDead()) return false;
    DamageRecord blow(attackDamage);
    blow.sender = Object().Self();
    blow.receiver = health->Object().Self();
    blow.damageType = "melee";
    health->TakeDamage(blow);
    return true;
}

VARN_REGISTER(CombatAIController, ShooterAIController) {
    type.Field("meleeDistance", &CombatAIController::meleeDistance);
}

}  // namespace varn
