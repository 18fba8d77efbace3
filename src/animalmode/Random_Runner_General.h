#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Slider;

// A roaming animal on the navigation mesh: wanders between random points, runs while the player
// is close and walks again when the player is far; hunted during the player's attack, it pays
// "Coins".
class Random_Runner_General : public Component {
    VARN_COMPONENT(Random_Runner_General)

    static constexpr float kArrival = 0.5f;
    static constexpr float kNewTargetSeconds = 30.0f;
    static constexpr float kDamageCooldown = 1.5f;

    ObjectRef player;
    Ref<Animator> animator;
    Ref<Rigidbody> rb;
    Ref<AudioSource> au;
    float dis = 0.0f;
    bool isOpenWorld = true;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    ObjectRef terrain;
    Ref<NavMeshAgent> agent;
    Vec3 runawayDestination{};
    float runawayDistance = 0.0f;
    float lookingSpeed = 0.0f;
    int animalRange = 0;
    int animalRangeBack = 0;
    ObjectRef bloodParticles;
    ObjectRef coinmoverimage;
    int killReward = 0;
    bool scriptCalled = true;
    int damage = 0;
    float damageRange = 0.0f;
    Ref<Slider> health;
    bool applyDamage = true;
    float time = 0.0f;

    void OnStart() override;
    void Update() override;
    void OnDisable() override;

    void DamageApply();

    // Run by its delayed call, so reachable by name.
    void AllowDamage();

private:
    void NewTarget();
    bool PlayerAttacking() const;
    Sequence Death();
};

}  // namespace varn
