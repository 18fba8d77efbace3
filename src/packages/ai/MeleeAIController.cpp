/*
 * Hands one damage record per attack to the health component found through the target, and reports
 * whether a blow was dealt.
 */
#include "packages/ai/MeleeAIController.h"

#include "packages/character/DamageRecord.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

bool MeleeAIController::Attack(SceneObject& target) {
    HealthComponent* health = target.GetComponentInParent<HealthComponent>();
    // A target without health, or already dead, takes no blow, and the caller gets false.
    if (health == nullptr || health->IsDead()) return false;
    DamageRecord blow(attackDamage);
    blow.sender = Object().Self();
    blow.receiver = health->Object().Self();
    blow.hitPosition = target.GetTransform().Position();
    blow.damageType = "melee";
    health->TakeDamage(blow);
    return true;
}

VARN_REGISTER(MeleeAIController, AIController) {}

}  // namespace varn
