#pragma once

#include <vector>

#include "packages/weapons/DamageBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class BalloonTarget;
class SceneObject;

// What a shot does to the world. The hero's gun hands the object under its aim to
// `ins.CheckDamage` after every shot; a projectile carrying this component applies the
// collision rules when it strikes something that carries a DamageManager. Destroyed
// vehicles, people and animals leave a wreck (with a cash pickup for all but animals),
// and during a shooting level they count towards its pass.
class Damage : public DamageBase {
    VARN_COMPONENT(Damage)

    static constexpr float kUpwardsModifier = 3.0f;
    static constexpr float kOffButtonsSeconds = 1.0f;
    static constexpr int kCountLimit = 2;
    static constexpr int kEnemyCountLimit = 1;

    static Ref<Damage> ins;

    bool Explosive = false;
    float ExplosionRadius = 20.0f;
    float ExplosionForce = 1000.0f;
    bool HitedActive = true;
    float TimeActive = 0.0f;
    bool RandomTimeActive = false;
    ObjectRef DestroyAfterObject;
    float DestryAfterDuration = 10.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Whose tag a hit on `hit` reads: the object itself when it is tagged, else the object of
    // the body its collider moves with when that is tagged, else its nearest tagged ancestor
    // (a car's untagged model child stands for the car). Absent stays absent.
    static SceneObject* HitOwner(SceneObject* hit);
    // The shot hook: what the hero's shot does to `statement` (absent: nothing).
    void CheckDamage(SceneObject* statement);
    void CheckDamageObject(ObjectRef statement) { CheckDamage(statement.Get()); }
    void offbtn();
    void statementon();
    void peopleon();
    void ondrivercar();

    ObjectRef statement;
    ObjectRef drivercar;

private:
    void HandOverInstance();
    void ShowStrike(const Collision& collision, SceneObject& target);
    void Wreck(SceneObject& target);
    void WreckAndBonus(SceneObject& target);
    void Bonus(SceneObject& target);
    void Skeleton(SceneObject& target);
    bool RemoveFromTraffic(SceneObject& target);
    void AddBalloons(SceneObject& target, int count, bool searchParents);
    BalloonTarget* FindBalloonTarget(SceneObject& target, bool searchParents, bool person);
    void CheckEnemy(SceneObject& target);

    float timetemp_ = 0.0f;
    ObjectRef people_;
    ObjectRef smoke_;
    ObjectRef Expolision_;
    ObjectRef burnt_;
    Vec3 impactNormal_;
    std::vector<BalloonTarget*> balloonTargets_;
};

}  // namespace varn
