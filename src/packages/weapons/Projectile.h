#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

// A fired round of the weapon package: it flies straight (no gravity) until it strikes
// something or its `lifeTime` runs out, and then it is gone. A round without a rigid body
// sweeps its path with a ray every physics step (fast rounds never pass through a thin
// target) and hands the strike to the other components on it as a collision. On a strike it hurts a
// character (a HealthComponent on the struck object or its parents) whose tag its
// DamageBase aims at, leaves the DamageBase's effect copy behind, and destroys itself;
// the game's own components on the projectile see the same collision.
class Projectile : public Component {
    VARN_COMPONENT(Projectile)

    float lifeTime = 3.0f;
    Vec3 velocity;
    // Kept by its launcher for the next shot: a spent round is switched off, not destroyed.
    bool pooled = false;

    void OnEnable() override;
    void PhysicsUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // Sets the flight velocity (the launcher calls it right after making the copy).
    void Launch(Vec3 flightVelocity);
    bool HasStruck() const { return struck_; }
    void Expire();

private:
    void Strike(SceneObject& target, Vec3 point);
    bool struck_ = false;
    static constexpr int kSweepCapacity = 8;
    RaycastHit sweep_[kSweepCapacity];
};

}  // namespace varn
