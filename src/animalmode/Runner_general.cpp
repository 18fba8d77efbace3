/*
 * Drives an animal that stands until the player comes near, turns to watch, then bolts to a random
 * navigation point and stops there. Update is the centre: MovementStep measures the player's
 * distance and sets the state flags, and the rest of Update carries out the flight until arrival.
 * DamageApply judges a hit by that same distance; a fatal one freezes the animal and starts the
 * Death sequence, which pays the reward and destroys the object.
 */
#include "animalmode/Runner_general.h"

#include "animalmode/WildlifeKit.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn {

Ref<Runner_general> Runner_general::instance;

VARN_REGISTER(Runner_general, Component) {
    type.Field("player", &Runner_general::player);
    type.Field("animator", &Runner_general::animator);
    type.Field("rb", &Runner_general::rb);
    type.Field("navmash", &Runner_general::navmash);
    type.Field("walkSpeed", &Runner_general::walkSpeed);
    type.Field("runSpeed", &Runner_general::runSpeed);
    type.Field("runawayDestination", &Runner_general::runawayDestination);
    type.Field("runawayDistance", &Runner_general::runawayDistance);
    type.Field("scriptCalled", &Runner_general::scriptCalled);
    type.Field("check", &Runner_general::check);
    type.Field("isChasing", &Runner_general::isChasing);
    type.Field("isrunAway", &Runner_general::isrunAway);
    type.Field("applyDamage", &Runner_general::applyDamage);
    type.Field("dis", &Runner_general::dis);
    type.Field("killReward", &Runner_general::killReward);
    type.Field("Radius", &Runner_general::Radius);
    type.Field("radiusBack", &Runner_general::radiusBack);
    type.Field("terrain", &Runner_general::terrain);
    type.Field("array_offset", &Runner_general::array_offset);
    type.Field("damage", &Runner_general::damage);
    type.Field("damageRange", &Runner_general::damageRange);
    type.Field("health", &Runner_general::health);
    type.Field("coinmoverimage", &Runner_general::coinmoverimage);
    type.Field("looktowardrange", &Runner_general::looktowardrange);
    type.Field("lookToward", &Runner_general::lookToward);
    type.Field("looktowardbool", &Runner_general::looktowardbool);
    type.Field("bloodParticles", &Runner_general::bloodParticles);
    type.Field("agent", &Runner_general::agent);
    type.Field("au", &Runner_general::au);
    type.Property("turnRate", &Runner_general::TurnRate);
    type.Operation("DamageApply", &Runner_general::DamageApply);
    // Invoke in DamageApply finds this operation by its text, so the two names must stay equal or
    // the damage cooldown would not end.
    type.Operation("AllowDamage", &Runner_general::AllowDamage);
    type.Instance(&Runner_general::instance);
}

void Runner_general::OnCreate() {
    instance = Ref<Runner_general>(this);
    Engine& engine = Engine::Current();
    player = ObjectRef(engine.FindWithTag("Player"));
    terrain = ObjectRef(engine.FindWithTag("Stone"));
    animator = Ref<Animator>(Object().GetComponent<Animator>());
    navmash = Ref<NavMeshAgent>(Object().GetComponent<NavMeshAgent>());
    rb = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    wildlife::FillHealth(health.Get());
}

void Runner_general::OnStart() {
    au = Ref<AudioSource>(Object().GetComponent<AudioSource>());
}

void Runner_general::Update() {
    // An animal that has dropped to -300 or lower is removed at once, without the Death sequence
    // and so without a reward.
    if (GetTransform().Position().y <= kFallHeight) {
        Engine::Current().Destroy(Object());
        return;
    }
    // A fatal hit clears scriptCalled, which stops watching and new flights; the flight code below
    // still runs, to wind up a path in progress.
    if (scriptCalled) MovementStep();
    if (!isrunAway) return;
    NavMeshAgent* nav = navmash.Get();
    if (nav && nav->IsActiveAndEnabled()) nav->SetDestination(runawayDestination);
    // Arrival clears both flags, so if the player is still within Radius, the next MovementStep
    // starts a new flight to a new point.
    if (Vec3::Distance(GetTransform().Position(), runawayDestination) <= kArrival) {
        isrunAway = false;
        isChasing = false;
        if (nav && nav->IsActiveAndEnabled()) nav->ResetPath();
        wildlife::SetBool(animator.Get(), "run", false);
    }
}

void Runner_general::MovementStep() {
    SceneObject* target = player.Get();
    if (!target) return;
    const Vec3 playerPosition = target->GetTransform().Position();
    dis = Vec3::Distance(GetTransform().Position(), playerPosition);
    AlignToGround();
    if (dis < looktowardrange && looktowardbool) {
        // TurnRate is a whole number: lookToward 5 gives 5 - 2 = 3, and a frame of 0.02 seconds
        // then passes a factor of 0.06.
        wildlife::TurnTowards(GetTransform(), playerPosition, Time::DeltaTime() * static_cast<float>(TurnRate()));
    }
    if (dis <= static_cast<float>(Radius)) {
        looktowardbool = false;
        check = false;
        wildlife::SetBool(animator.Get(), "run", true);
        if (NavMeshAgent* nav = navmash.Get()) nav->speed = runSpeed;
        // isChasing limits a scare to one chosen point; without it a new destination would be
        // picked in each frame the player stays close.
        if (!isChasing) {
            isChasing = true;
            isrunAway = true;
            PickFleePoint();
        }
    }
    // The gap between the two radii keeps the state from flickering at one border: with 10 and 20,
    // a player at 15 neither starts a scare nor ends one. check goes false at the first scare, so
    // an animal not yet scared skips this. A flight under way still runs on to its point, since
    // isrunAway is left alone.
    if (dis >= static_cast<float>(radiusBack) && !check) {
        looktowardbool = true;
        isChasing = false;
        wildlife::SetBool(animator.Get(), "attack", false);
    }
}

void Runner_general::PickFleePoint() {
    // The search is centred on the animal and is not given the player's position, so the flight
    // can lead toward the player.
    wildlife::RandomNavPoint(GetTransform().Position(), runawayDistance, runawayDestination);
}

void Runner_general::AlignToGround() {
    const Animator* anim = animator.Get();
    if (wildlife::GetBool(anim, "run") || wildlife::GetBool(anim, "attack")) return;
    SceneObject* ground = terrain.Get();
    if (!ground) return;
    Transform& transform = GetTransform();
    RaycastHit hits[4];
    const int count =
        Physics::RaycastNonAlloc(transform.Position() + Vec3{0.0f, array_offset, 0.0f}, Vec3::Down(), hits, 4, 300.0f);
    for (int i = 0; i < count; ++i) {
        if (!hits[i].collider || &hits[i].collider->Object() != ground) continue;
        // Takes the shortest turn from the present up axis to the ground's normal and applies it
        // on top of the current rotation, so the animal tilts with the slope instead of getting a
        // new heading.
        transform.SetRotation(Quat::FromToRotation(transform.Up(), hits[i].normal) * transform.Rotation());
        return;
    }
}

void Runner_general::OnCollisionEnter(const Collision&) {
    wildlife::TurnTowards(GetTransform(), runawayDestination, 2.0f * Time::DeltaTime());
    AlignToGround();
}

void Runner_general::DamageApply() {
    // dis comes from the last MovementStep and is not measured afresh; a hit at exactly
    // damageRange still counts.
    if (dis > damageRange || !applyDamage) return;
    applyDamage = false;
    Invoke("AllowDamage", kDamageCooldown);
    if (!wildlife::LowerHealth(health.Get(), damage)) return;
    Animator* anim = animator.Get();
    wildlife::SetBool(anim, "run", false);
    wildlife::SetBool(anim, "die", true);
    wildlife::SetBool(anim, "attack", false);
    scriptCalled = false;
    if (Slider* bar = health.Get()) bar->Object().SetActive(false);
    // With its own position as the destination, the next Update sees an arrival, which ends a
    // flight in progress and resets its path.
    runawayDestination = GetTransform().Position();
    wildlife::Freeze(rb.Get());
    AlignToGround();
    if (SceneObject* blood = bloodParticles.Get()) blood->SetActive(true);
    StartSequence(Death());
}

void Runner_general::AllowDamage() {
    applyDamage = true;
}

Sequence Runner_general::Death() {
    if (AudioSource* sound = au.Get()) sound->Play();
    // The three waits add up to 5.5 seconds: the coin image appears at 2.2, the reward is booked
    // at 4.0 and the animal goes at 5.5.
    co_await WaitRealSeconds(2.2f);
    if (SceneObject* coin = coinmoverimage.Get()) coin->SetActive(true);
    co_await WaitRealSeconds(1.8f);
    keys::Purse::Add(keys::Coins, killReward);
    if (SceneObject* coin = coinmoverimage.Get()) coin->SetActive(false);
    co_await WaitRealSeconds(1.5f);
    if (AudioSource* sound = au.Get()) sound->Stop();
    // Destroying the animal ends its other sequences with it.
    Engine::Current().Destroy(Object());
}

}  // namespace varn
