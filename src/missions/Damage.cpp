/*
 * Carries out what a hit does, along two paths that choose by the target's tag: CheckDamage takes
 * the object a shot was aimed at, and OnCollisionEnter takes whatever a carrier of this component
 * strikes. Both use the same helpers, which copy the current WorldRig's templates to the target's
 * pose, take cars out of traffic and tie on balloons. Most outcomes also queue `offbtn`, which
 * hides the enter buttons a second later. Outside callers go through `ins`, which passes between
 * carriers as they are created, switched off and destroyed.
 */
#include "missions/Damage.h"

#include <string>

#include "frontend/Varn_HandleManager.h"
#include "missions/BalloonTarget.h"
#include "missions/DamageManager.h"
#include "missions/HitPoints.h"
#include "missions/HitReaction.h"
#include "missions/ImpactEffects.h"
#include "missions/MissionSteps.h"
#include "missions/TemplateObject.h"
#include "missions/Varn_ShotLevel.h"
#include "missions/WorldRig.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/ai/ShooterAIController.h"
#include "packages/spline/SplineMover.h"
#include "packages/traffic/TrafficSystem.h"
#include "packages/weapons/Projectile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

using namespace mission_steps;

Ref<Damage> Damage::ins;

namespace {

constexpr const char* kUntagged = "Untagged";
constexpr float kDriverCarSpeed = 10.0f;
constexpr int kDriverCarHealth = 100;

std::string Joined(const char* prefix, const SceneObject& object) {
    std::string line(prefix);
    line += object.Name();
    return line;
}

// Pushes a body away from `centre` the way an explosion does: strongest at the centre,
// nothing beyond `radius`; the centre is taken `upwards` below the given point so the push
// also lifts.
void ExplosionImpulse(Rigidbody& body, float force, Vec3 centre, float radius, float upwards) {
    // With radius 20 and upwards 3 the origin lies 3 below the centre and the reach is 23. A body
    // exactly at the centre is 3 away, so its falloff is 1 - 3/23, about 0.87, and a force of 1000
    // pushes it straight up with about 870.
    const Vec3 origin = centre - Vec3::Up() * upwards;
    Vec3 away = body.GetTransform().Position() - origin;
    const float distance = away.Length();
    if (distance > radius + upwards) return;
    // Dividing by the same reach as the cutoff above lets the push fade to 0 at the edge and keeps
    // it from turning negative.
    const float falloff = 1.0f - distance / (radius + upwards);
    // A body on the origin has no direction to normalise; it goes straight up, which also avoids a
    // division by zero.
    away = distance > 1e-4f ? away * (1.0f / distance) : Vec3::Up();
    body.AddForce(away * (force * falloff), ForceMode::Impulse);
}

}  // namespace

void Damage::OnCreate() {
    // The newest carrier takes the hook even while the previous holder is still alive.
    ins = Ref<Damage>(this);
    timetemp_ = Time::GameTime();
}

// The hook must keep working after the newest carrier (an enemy, a projectile) is gone or
// switched off (a vehicle's pooled round between flights): the instance moves to another
// carrier, one that is switched on when there is one.
void Damage::HandOverInstance() {
    if (ins.Get() != this) return;
    std::vector<Damage*> others;
    Object().OwnerEngine().FindObjectsOfType(others, true);
    Damage* fallback = nullptr;
    for (Damage* other : others) {
        // Carriers already marked for destruction are passed over, or the hook would soon point at
        // an object that is gone.
        if (other == this || other->IsDestroyRequested() || other->Object().IsDestroyRequested()) continue;
        if (other->IsActiveAndEnabled()) {
            ins = Ref<Damage>(other);
            return;
        }
        if (fallback == nullptr) fallback = other;
    }
    // With no other carrier `ins` stays on this one: a switched-off carrier keeps the hook, and
    // OnDestroy clears it.
    if (fallback != nullptr) ins = Ref<Damage>(fallback);
}

void Damage::OnDestroy() {
    HandOverInstance();
    if (ins.Get() == this) ins = Ref<Damage>();
}

void Damage::OnDisable() {
    // When the whole object is being destroyed, the handover is left to OnDestroy.
    if (!Object().IsDestroyRequested()) HandOverInstance();
}

void Damage::OnStart() {
    SceneObject* owner = Owner.Get();
    if (owner == nullptr) return;
    auto* own = Object().GetComponent<Collider>();
    auto* theirs = owner->GetComponent<Collider>();
    // Keeps a round from striking whoever fired it; the pair exists only when both sides have a
    // collider.
    if (own != nullptr && theirs != nullptr) Physics::IgnoreCollision(*own, *theirs);
}

SceneObject* Damage::HitOwner(SceneObject* hit) {
    if (hit == nullptr || !hit->CompareTag(kUntagged)) return hit;
    // The body's object is asked before any parent in between: an untagged part below a tagged
    // door, on a body tagged "carsnatch", counts as the car and not as the door.
    if (const auto* body = hit->GetComponentInParent<Rigidbody>(true)) {
        SceneObject& owner = body->Object();
        if (!owner.CompareTag(kUntagged)) return &owner;
    }
    for (SceneObject* up = hit->Parent(); up != nullptr; up = up->Parent()) {
        if (!up->CompareTag(kUntagged)) return up;
    }
    // With no tag anywhere above, the hit object stands for itself, so a non-null hit gives a
    // non-null result.
    return hit;
}

void Damage::CheckDamage(SceneObject* target) {
    if (target == nullptr) return;
    Log::Info(target->Tag());
    Log::Info(target->Name());
    // Remembered for `statementon` and `peopleon`, which switch this same object on later.
    statement = target->Self();
    // Needs no DamageManager, unlike the tag rules below; a "carsnatch" target that has one gets
    // the balloon and the wreck.
    if (target->CompareTag("carsnatch")) {
        Log::Info(Joined("AddBalloon to ", *target));
        AddBalloons(*target, 1, true);
    }
    if (target->GetComponent<DamageManager>() != nullptr) {
        if (target->CompareTag("Player")) {
            Log::Info(Joined("Player", *target));
            WreckAndBonus(*target);
            target->SetActive(false);
            Invoke("offbtn", kOffButtonsSeconds);
            Varn_ShotLevel::Count(kCountLimit);
        } else if (target->CompareTag("EnterPoint")) {
            Log::Info(Joined("EnterPoint", *target));
            WreckAndBonus(*target);
            target->SetActive(false);
            Varn_ShotLevel::Count(kCountLimit);
            Invoke("offbtn", kOffButtonsSeconds);
        } else if (target->CompareTag("Animal")) {
            Log::Info(Joined("ShootLevelAnimal", *target));
            Wreck(*target);
            target->SetActive(false);
            Varn_ShotLevel::Count(kCountLimit);
            Invoke("offbtn", kOffButtonsSeconds);
        } else if (target->CompareTag("carsnatch")) {
            Log::Info(Joined("EnterPoint", *target));
            WreckAndBonus(*target);
            // Unlike the branches above, this one hands the car to the traffic system instead of
            // switching it off, and adds nothing to the shooting level's count.
            RemoveFromTraffic(*target);
            Invoke("offbtn", kOffButtonsSeconds);
        }
    }
    if (target->GetComponent<Damage>() != nullptr && target->CompareTag("Enemy")) CheckEnemy(*target);
}

void Damage::CheckEnemy(SceneObject& target) {
    Log::Info(Joined("Enemy", target));
    if (auto* melee = target.GetComponent<MeleeAIController>()) {
        const float health = melee->CurrentHealth();
        // Health is only read here, so an enemy with any health left is untouched by this call.
        // One with a melee controller is judged by that alone; the shooter branch is not reached.
        if (health > 0.0f) return;
        Log::Info("Health" + std::to_string(static_cast<int>(health)));
        Skeleton(target);
        Bonus(target);
        target.SetActive(false);
        return;
    }
    auto* shooter = target.GetComponent<ShooterAIController>();
    if (shooter == nullptr) return;
    const float health = shooter->CurrentHealth();
    if (health > 0.0f) return;
    Log::Info("HealthShooter:-----" + std::to_string(static_cast<int>(health)));
    Skeleton(target);
    Bonus(target);
    // Gone at the end of the frame; until then it must not be shot dead a second time.
    target.SetTag("Untagged");
    Object().OwnerEngine().Destroy(target);
    Varn_ShotLevel::Count(kEnemyCountLimit);
}

void Damage::OnCollisionEnter(const Collision& collision) {
    SceneObject* target = HitOwner(collision.object);
    if (target == nullptr) return;
    // A collision without contacts keeps the normal of the previous one.
    if (collision.contactCount > 0) impactNormal_ = collision.GetContact(0).normal;
    // Comes before the DamageManager test, so a round also marks walls and other things that
    // cannot be destroyed.
    if (Object().GetComponent<Projectile>() != nullptr) ShowStrike(collision, *target);
    if (target->GetComponent<DamageManager>() == nullptr) return;
    if (target->CompareTag("Enemy")) {
        Log::Info(Joined("HitDamage", *target));
        Bonus(*target);
        AddBalloons(*target, 2, false);
        Invoke("offbtn", kOffButtonsSeconds);
    } else if (target->CompareTag("carsnatch")) {
        Log::Info(Joined("HitDamagesnatch", *target));
        Bonus(*target);
        RemoveFromTraffic(*target);
        Wreck(*target);
        Invoke("offbtn", kOffButtonsSeconds);
    } else if (target->CompareTag("EnterPoint")) {
        Log::Info(Joined("HitDamageCar", *target));
        RemoveFromTraffic(*target);
        target->SetActive(false);
        Wreck(*target);
        Bonus(*target);
        Invoke("offbtn", kOffButtonsSeconds);
    }
}

// A round shows where it struck, and an enemy it struck reels, whatever the rules below make
// of the strike.
void Damage::ShowStrike(const Collision& collision, SceneObject& target) {
    const Vec3 point = collision.contactCount > 0 ? collision.GetContact(0).point : GetTransform().Position();
    // The effect goes to the object really struck, while the reaction is looked up on the tagged
    // owner that HitOwner found.
    ImpactEffects::Play(collision.object, point, impactNormal_);
    if (auto* reaction = target.GetComponent<HitReaction>()) reaction->React(collision.relativeVelocity, point);
}

void Damage::Wreck(SceneObject& target) {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    const Transform& pose = target.GetTransform();
    SceneObject* wreck = TemplateObject::Copy(world->CarBurnt, pose.Position(), pose.Rotation());
    if (wreck == nullptr) return;
    ImpactEffects::Blast(Object().OwnerEngine(), pose.Position());
    burnt_ = wreck->Self();
    // The push starts from this carrier and not from the target, so with the default radius a
    // wreck more than 23 from the lowered origin gets none.
    if (auto* body = wreck->GetComponent<Rigidbody>())
        ExplosionImpulse(*body, ExplosionForce, GetTransform().Position(), ExplosionRadius, kUpwardsModifier);
}

void Damage::WreckAndBonus(SceneObject& target) {
    Bonus(target);
    Wreck(target);
}

void Damage::Bonus(SceneObject& target) {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    TemplateObject::Copy(world->DollarBonus, target.GetTransform().Position(), target.GetTransform().Rotation());
}

void Damage::Skeleton(SceneObject& target) {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    TemplateObject::Copy(world->Skeleton, target.GetTransform().Position(), target.GetTransform().Rotation());
}

bool Damage::RemoveFromTraffic(SceneObject& target) {
    TrafficSystem* traffic = Object().OwnerEngine().FindObjectOfType<TrafficSystem>();
    return traffic != nullptr && traffic->RemoveVehicle(target.Self());
}

// The balloon component of a person (or of a car) on the target, or on the nearest of its
// parents that has one when `searchParents`.
BalloonTarget* Damage::FindBalloonTarget(SceneObject& target, bool searchParents, bool person) {
    for (SceneObject* object = &target; object != nullptr; object = searchParents ? object->Parent() : nullptr) {
        // The list is a shared member, so it is emptied before each object is searched; otherwise
        // candidates from a lower level could be returned again.
        balloonTargets_.clear();
        object->GetComponents<BalloonTarget>(balloonTargets_);
        for (BalloonTarget* candidate : balloonTargets_) {
            if (candidate->IsPerson() == person) return candidate;
        }
    }
    return nullptr;
}

void Damage::AddBalloons(SceneObject& target, int count, bool searchParents) {
    // The whole parent chain is searched for a person first, so a person two levels up wins over a
    // car on the target itself.
    BalloonTarget* tied = FindBalloonTarget(target, searchParents, true);
    if (tied == nullptr) tied = FindBalloonTarget(target, searchParents, false);
    if (tied == nullptr) return;
    for (int i = 0; i < count; ++i) tied->AddBalloon();
}

void Damage::offbtn() {
    HideEnterButtons();
    // Drops the other pending calls too: after hits at 0.0 and 0.4 seconds the buttons are hidden
    // once, at 1.0, and the call due at 1.4 is gone.
    CancelInvoke();
}

void Damage::statementon() {
    Log::Info("StatementOn");
    SetActive(statement, true);
}

void Damage::peopleon() {
    SetActive(statement, true);
}

void Damage::ondrivercar() {
    SceneObject* car = drivercar.Get();
    if (car == nullptr) return;
    if (auto* mover = car->GetComponent<SplineMover>()) mover->ChangeSpeed(kDriverCarSpeed);
    car->SetActive(true);
    if (auto* damage = car->GetComponent<HitPoints>()) damage->SetHealth(kDriverCarHealth);
}

VARN_REGISTER(Damage, DamageBase) {
    type.Field("Explosive", &Damage::Explosive);
    type.Field("ExplosionRadius", &Damage::ExplosionRadius);
    type.Field("ExplosionForce", &Damage::ExplosionForce);
    type.Field("HitedActive", &Damage::HitedActive);
    type.Field("TimeActive", &Damage::TimeActive);
    type.Field("RandomTimeActive", &Damage::RandomTimeActive);
    type.Field("DestroyAfterObject", &Damage::DestroyAfterObject);
    type.Field("DestryAfterDuration", &Damage::DestryAfterDuration);
    type.Field("statement", &Damage::statement);
    type.Field("drivercar", &Damage::drivercar);
    // The delayed calls above pass this same string to Invoke, so the name must change in both
    // places or in neither.
    type.Operation("offbtn", &Damage::offbtn);
    type.Operation("statementon", &Damage::statementon);
    type.Operation("peopleon", &Damage::peopleon);
    type.Operation("ondrivercar", &Damage::ondrivercar);
    type.Instance(&Damage::ins);
}

}  // namespace varn
