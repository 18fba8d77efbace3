#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Rigidbody;
class Slider;

// On an enemy creature: its health and health bar, the damage the player animal deals, and its
// death (animation, effect, sound, music ducking and, in the level and endless modes, removal
// 3.5 s after the killing blow).
class EnemyDamageReceiver : public Component {
    VARN_COMPONENT(EnemyDamageReceiver)

    static constexpr float kRemovalSeconds = 3.5f;

    static Ref<EnemyDamageReceiver> instance;

    int Health = 50;
    std::string StartingTag;
    int StartingLayer = 0;
    int StartingHealth = 0;
    Ref<Slider> Healthbar;
    ObjectRef ParticleEffect;
    Ref<Rigidbody> rb;
    ObjectRef EnemyThis;

    void OnCreate() override;
    void OnStart() override;

    void EnemyDefaultDamage(int DamageAmount);
    void ResetNonAITarget();

private:
    Sequence Death();
    void Die();
};

}  // namespace varn
