/*
 * Keeps a health value between damage, healing and recovery, and turns reaching 0 into a single
 * death. TakeDamage and ChangeHealth change the value, raise their events and finish in
 * CheckHealth, which alone declares a death during play; OnStart only sets the flag from the
 * starting health. isDead gates the other paths: while it is set, damage and recovery do nothing.
 */
#include "packages/character/HealthComponent.h"

#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(HealthComponent, Component) {
    type.Field("maxHealth", &HealthComponent::maxHealth);
    type.Field("currentHealth", &HealthComponent::currentHealth);
    type.Field("healthRecovery", &HealthComponent::healthRecovery);
    type.Field("healthRecoveryDelay", &HealthComponent::healthRecoveryDelay);
    type.Field("isImmortal", &HealthComponent::isImmortal);
    type.Field("fillHealthOnStart", &HealthComponent::fillHealthOnStart);
    type.Field("currentHealthRecoveryDelay", &HealthComponent::currentHealthRecoveryDelay);
    type.Field("isDead", &HealthComponent::isDead);
    type.Operation("AddHealth", &HealthComponent::AddHealth);
    type.Operation("SetMaxHealth", &HealthComponent::SetMaxHealth);
    type.Operation("Damage", &HealthComponent::Damage);
    type.Operation("ResetHealth", &HealthComponent::ResetHealth);
}

void HealthComponent::OnStart() {
    if (fillHealthOnStart) currentHealth = static_cast<float>(maxHealth);
    isDead = currentHealth <= 0.0f;
}

void HealthComponent::TakeDamage(DamageRecord& damage) {
    if (isDead) return;
    // Stops at 0: 10 health hit for 25 leaves 0, not -15.
    if (!isImmortal) currentHealth = MathUtil::Max(currentHealth - static_cast<float>(damage.damageValue), 0.0f);
    if (damage.damageValue > 0) currentHealthRecoveryDelay = healthRecoveryDelay;
    onReceiveDamage.Invoke(damage);
    onChangeHealth.Invoke(currentHealth);
    CheckHealth();
}

void HealthComponent::ChangeHealth(int value) {
    // A dead component still accepts a positive value, which brings it back to life below without
    // ResetHealth.
    if (isDead && value <= 0) return;
    currentHealth = MathUtil::Clamp(currentHealth + static_cast<float>(value), 0.0f, static_cast<float>(maxHealth));
    if (currentHealth > 0.0f) isDead = false;
    onChangeHealth.Invoke(currentHealth);
    CheckHealth();
}

void HealthComponent::ChangeMaxHealth(int value) {
    // The minimum of 1 means that clamping living health never brings it to 0, so no death check
    // is needed. Lowering 100 to 50 cuts 80 health to 50; raising it to 200 leaves 80.
    maxHealth = value < 1 ? 1 : value;
    currentHealth = MathUtil::Min(currentHealth, static_cast<float>(maxHealth));
}

void HealthComponent::ResetHealth() {
    currentHealth = static_cast<float>(maxHealth);
    isDead = false;
    currentHealthRecoveryDelay = 0.0f;
    onChangeHealth.Invoke(currentHealth);
}

void HealthComponent::Damage(int value) {
    DamageRecord damage(value);
    damage.receiver = Object().Self();
    // Goes through the virtual TakeDamage, so overriding layers see this hit like any other.
    TakeDamage(damage);
}

void HealthComponent::UpdateHealthRecovery(float deltaTime) {
    if (isDead || healthRecovery <= 0.0f || currentHealth >= static_cast<float>(maxHealth)) return;
    if (currentHealthRecoveryDelay > 0.0f) {
        currentHealthRecoveryDelay -= deltaTime;
        // The call that uses up the delay does not heal yet: with a delay of 1 and steps of 0.5,
        // healing begins on the third call.
        return;
    }
    currentHealth = MathUtil::Min(currentHealth + healthRecovery * deltaTime, static_cast<float>(maxHealth));
}

void HealthComponent::CheckHealth() {
    if (isDead || currentHealth > 0.0f) return;
    // Set before OnDeath and onDead, so damage dealt from inside them is ignored and death is not
    // raised twice.
    isDead = true;
    OnDeath();
    onDead.Invoke(Object());
}

}  // namespace varn
