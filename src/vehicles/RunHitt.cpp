/*
 * Deals damage to AI characters that enter the trigger. The tag of the touched object decides
 * where the AI controller is looked for, and if one is found it receives a damage record naming
 * both sides.
 */
#include "vehicles/RunHitt.h"

#include "packages/character/DamageRecord.h"
#include "packages/ai/CombatAIController.h"
#include "packages/ai/MeleeAIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace varn {

void RunHitt::OnTriggerEnter(Collider& other) {
    SceneObject& touched = other.Object();
    // Runs before the tag test, so contacts that take no damage are logged too.
    Log::Info(touched.Root().Name() + " " + touched.Tag() + " " + touched.Name());
    AIController* target = nullptr;
    if (touched.CompareTag("Traffic")) {
        target = touched.GetComponent<MeleeAIController>();
        Log::Info("Collider is " + touched.Name());
    } else if (touched.CompareTag("Traffic_Snatch")) {
        SceneObject* parent = touched.Parent();
        // Here the collider sits on a child, so the controller is looked up one level higher;
        // without a parent there is no target.
        target = parent != nullptr ? parent->GetComponent<MeleeAIController>() : nullptr;
        Log::Info("Collider is " + touched.Name());
    } else if (touched.CompareTag("Enemy")) {
        target = touched.GetComponent<MeleeAIController>();
        // Melee wins when an enemy has both controllers.
        if (target == nullptr) target = touched.GetComponent<CombatAIController>();
    }
    if (target == nullptr) return;
    // Taking the damage raises the receive-damage event with the same record.
    DamageRecord record(damage);
    record.hitReaction = false;
    record.sender = Object().Self();
    record.receiver = target->Object().Self();
    target->TakeDamage(record);
}

VARN_REGISTER(RunHitt, Component) {
    type.Field("damage", &RunHitt::damage);
}

}  // namespace varn
