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

// A shy animal on the navigation mesh: stands, turns to watch the player when the player comes
// near, flees to a random point when the player comes closer still; hunted, it pays "Coins".
class Runner_general : public Component {
    VARN_COMPONENT(Runner_general)

    static constexpr float kFallHeight = -300.0f;
    static constexpr float kArrival = 0.5f;
    static constexpr float kDamageCooldown = 1.5f;

    static Ref<Runner_general> instance;

    ObjectRef player;
    Ref<Animator> animator;
    Ref<Rigidbody> rb;
    Ref<NavMeshAgent> navmash;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    Vec3 runawayDestination{};
    float runawayDistance = 0.0f;
    bool scriptCalled = true;
    bool check = true;
    bool isChasing = false;
    bool isrunAway = false;
    bool applyDamage = true;
    float dis = 0.0f;
    int killReward = 0;
    int Radius = 0;
    int radiusBack = 0;
    ObjectRef terrain;
    float array_offset = 0.0f;
    int damage = 0;
    float damageRange = 0.0f;
    Ref<Slider> health;
    ObjectRef coinmoverimage;
    float looktowardrange = 0.0f;
    int lookToward = 0;
    bool looktowardbool = true;
    ObjectRef bloodParticles;
    Ref<NavMeshAgent> agent;
    Ref<AudioSource> au;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void DamageApply();
    // The turning factor per second of frame time: lookToward - lookToward / 2, in whole numbers.
    int TurnRate() const { return lookToward - lookToward / 2; }

    // Run by its delayed call, so reachable by name.
    void AllowDamage();

private:
    void MovementStep();
    void AlignToGround();
    void PickFleePoint();
    Sequence Death();
};

}  // namespace varn
