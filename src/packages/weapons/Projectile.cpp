/*
 * Flies a round, finds what it hits and applies the damage once per flight. Enabling the object
 * clears the struck flag and starts the lifetime; Launch then sets the velocity. Without a
 * Rigidbody, PhysicsUpdate moves the round and ray-tests its path; with one, strikes come in
 * through the collision and trigger callbacks. All these ways meet in Strike, which filters out
 * the owner, deals the damage, leaves the effect and ends the flight through Expire.
 */
#include "packages/weapons/Projectile.h"

#include "packages/character/DamageRecord.h"
#include "packages/character/HealthComponent.h"
#include "packages/weapons/DamageBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

// The lifetime runs as a delayed call rather than a delayed destruction, which a strike could
// not bring forward; each flight (a pooled round flies many) starts it afresh.
void Projectile::OnEnable() {
    // A reused round still has the flag set from its last strike; left so, it would neither move
    // nor hit again.
    struck_ = false;
    CancelInvoke();
    Invoke("Expire", lifeTime);
}

void Projectile::Expire() {
    // A strike can get here before the timer does, so the pending call is dropped and cannot end a
    // later flight of a pooled round.
    CancelInvoke();
    if (pooled) {
        Object().SetActive(false);
    } else {
        Object().OwnerEngine().Destroy(Object());
    }
}

void Projectile::PhysicsUpdate() {
    if (struck_ || Object().GetComponent<Rigidbody>() != nullptr) return;
    Transform& t = GetTransform();
    const Vec3 from = t.Position();
    const Vec3 step = velocity * Time::FixedDeltaTime();
    const float length = step.Length();
    // A round at rest has no direction, and dividing by its length below would blow up.
    if (length < 1e-6f) return;
    const Vec3 direction = step * (1.0f / length);
    // Each sweep starts a little behind the round: a step that ends exactly on a surface would
    // otherwise start the next sweep inside it, where a ray sees nothing.
    constexpr float kBackOff = 0.05f;
    // At 100 units per second and a 0.02 s step, the move is 2 units and the ray covers 2.05, so
    // the extra length makes up for the start behind the round.
    const int count =
        Physics::RaycastNonAlloc(from - direction * kBackOff, direction, sweep_, kSweepCapacity, length + kBackOff,
                                 kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    const auto* damage = Object().GetComponent<DamageBase>();
    const SceneObject* owner = damage != nullptr ? damage->Owner.Get() : nullptr;
    const RaycastHit* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        SceneObject& other = sweep_[i].collider->Object();
        // The round's own colliders, and below them those of its owner, lie close to the start of
        // the ray and would otherwise count as the nearest hit.
        if (&other == &Object() || other.IsDescendantOf(Object())) continue;
        if (owner != nullptr && (&other == owner || other.IsDescendantOf(*owner))) continue;
        // The smallest distance is picked by hand, so the result does not depend on the order of
        // the hits.
        if (nearest == nullptr || sweep_[i].distance < nearest->distance) nearest = &sweep_[i];
    }
    if (nearest == nullptr) {
        t.SetPosition(from + step);
        return;
    }
    // The round is put at the impact before anyone hears of it, so components that read its
    // position find the point of the strike.
    t.SetPosition(nearest->point);
    Collision collision;
    collision.collider = nearest->collider;
    collision.object = &nearest->collider->Object();
    collision.relativeVelocity = velocity;
    collision.contactCount = 1;
    collision.contacts[0].point = nearest->point;
    collision.contacts[0].normal = nearest->normal;
    // The other components on the round (the game's damage rules) see the strike first.
    for (std::size_t i = 0; i < Object().ComponentCount(); ++i) {
        Component* c = Object().ComponentAt(i);
        // This component is left out because its own OnCollisionEnter would call Strike at once,
        // ahead of the components still to come.
        if (c != nullptr && c != this) c->OnCollisionEnter(collision);
    }
    Strike(*collision.object, nearest->point);
}

void Projectile::Launch(Vec3 flightVelocity) {
    velocity = flightVelocity;
    if (auto* body = Object().GetComponent<Rigidbody>()) {
        // The body carries the round from here on; gravity is turned off to keep the path
        // straight.
        body->useGravity = false;
        body->velocity = flightVelocity;
    }
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (collision.object == nullptr) return;
    // Without a contact point the round's own position stands in for the place of impact.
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
        // Returning before struck_ is set lets the round fly on after touching its owner, for
        // instance at the muzzle.
        if (&target == owner || target.IsDescendantOf(*owner)) return;
    }
    // Set before any damage is dealt, so further contacts of the same flight, or callbacks that
    // lead back here, do nothing.
    struck_ = true;
    Engine& engine = Object().OwnerEngine();
    if (damage != nullptr) {
        HealthComponent* health = target.GetComponentInParent<HealthComponent>();
        // The tag is read from the object that holds the health, not from the limb or child
        // collider that was struck.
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
    // The flight ends on a wall or an untargeted character too; only the damage depends on the
    // target.
    Expire();
}

VARN_REGISTER(Projectile, Component) {
    type.Field("lifeTime", &Projectile::lifeTime);
    type.Field("velocity", &Projectile::velocity);
    type.Field("pooled", &Projectile::pooled);
    type.Property("HasStruck", &Projectile::HasStruck);
    type.Operation("Expire", &Projectile::Expire);
}

}  // namespace varn
