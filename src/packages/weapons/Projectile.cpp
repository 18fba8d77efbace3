#include "packages/weapons/Projectile.h"

#include "packages/character/DamageRecord.h"
#include "packages/character/HealthComponent.h"
#include "packages/weapons/DamageBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

void Projectile::OnStart() {
    Object().OwnerEngine().Destroy(Object(), lifeTime);
}

void Projectile::Launch(Vec3 flightVelocity) {
    velocity = flightVelocity;
    if (auto* body = Object().GetComponent<Rigidbody>()) {
        body->useGravity = false;
        body->velocity = flightVelocity;
    }
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (collision.object == nullptr) return;
    const Vec3 point = collision.contactCount > 0 ? collision.GetContact(0).point : GetTransform().Position();
    Strike(*collision.object, point);
}

void Projectile::OnTriggerEnter(Collider& other) {
    // Trigger volumes (pickups, zones) are not solid: only characters are struck through them.
    if (other.Object().GetComponentInParent<HealthComponent>() == nullptr) return;
    Strike(other.Object(), GetTransform().Position());
}

void Projectile::Strike(SceneObject& target, Vec3 point) {
    if (struck_) return;
    auto* damage = Object().GetComponent<DamageBase>();
    if (damage != nullptr && damage->Owner) {
        SceneObject* owner = damage->Owner.Get();
        if (&target == owner || target.IsDescendantOf(*owner)) return;
    }
    struck_ = true;
    Engine& engine = Object().OwnerEngine();
    if (damage != nullptr) {
        HealthComponent* health = target.GetComponentInParent<HealthComponent>();
        if (health != nullptr && damage->IsTarget(health->Object().Tag())) {
            DamageRecord record(damage->Damage);
            record.sender = damage->Owner;
            record.receiver = health->Object().Self();
            record.hitPosition = point;
            record.damageType = "projectile";
            health->TakeDamage(record);
        }
        if (damage->Effect) {
            SceneObject& effect = engine.Instantiate(*damage->Effect, point, Quat::Identity());
            engine.Destroy(effect, damage->LifeTimeEffect);
        }
    }
    engine.Destroy(Object());
}

VARN_REGISTER(Projectile, Component) {
    type.Field("lifeTime", &Projectile::lifeTime);
    type.Field("velocity", &Projectile::velocity);
    type.Property("HasStruck", &Projectile::HasStruck);
}

}  // namespace varn
