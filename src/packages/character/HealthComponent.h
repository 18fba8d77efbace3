#pragma once

#include "packages/character/CharacterEvent.h"
#include "packages/character/DamageRecord.h"
#include "platform/engine/Component.h"

namespace varn {

class SceneObject;

// The root of the character chain: health, damage and death. Usable on its own for
// anything that can be hurt; characters add the rest of the chain on top of it
// (ThirdPersonController.h explains the chain).
//
// Health recovers by healthRecovery per second once healthRecoveryDelay seconds have
// passed since the last damage. Reaching 0 health raises onDead once; a dead component
// ignores further damage until ResetHealth.
class HealthComponent : public Component {
    VARN_COMPONENT(HealthComponent)

    int maxHealth = 100;
    float currentHealth = 100.0f;
    float healthRecovery = 0.0f;
    float healthRecoveryDelay = 0.0f;
    // Damage is still reported (onReceiveDamage) but takes no health.
    bool isImmortal = false;
    // Starts at full health rather than at the scene's currentHealth.
    bool fillHealthOnStart = true;

    // Seconds left before health starts recovering.
    float currentHealthRecoveryDelay = 0.0f;
    bool isDead = false;

    CharacterEvent<const DamageRecord&> onReceiveDamage;
    CharacterEvent<SceneObject&> onDead;
    CharacterEvent<float> onChangeHealth;

    void OnStart() override;

    // ---- virtual hooks (layers override these) ----
    // Applies one hit: nothing while dead; otherwise health drops by the damage (unless
    // immortal), the recovery delay restarts, onReceiveDamage is raised and death is
    // checked.
    virtual void TakeDamage(DamageRecord& damage);
    // Adds value to the current health, clamped to 0..maxHealth, and checks death.
    virtual void ChangeHealth(int value);
    // Sets maxHealth to value (at least 1) and clamps the current health to it.
    virtual void ChangeMaxHealth(int value);
    // Full health and alive again.
    virtual void ResetHealth();
    virtual bool IsDead() const { return isDead; }
    // Called once when health reaches 0, after isDead is set and before onDead.
    virtual void OnDeath() {}

    float CurrentHealth() const { return currentHealth; }
    int MaxHealth() const { return maxHealth; }
    // Operation forms for the registry (scene events, scenarios, the console).
    void AddHealth(int value) { ChangeHealth(value); }
    void SetMaxHealth(int value) { ChangeMaxHealth(value); }
    void Damage(int value);

protected:
    // Per-frame recovery; the controller chain calls it from its own frame step.
    void UpdateHealthRecovery(float deltaTime);
    void CheckHealth();
};

}  // namespace varn
