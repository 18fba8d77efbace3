/*
 * Moves an animal between random navigation points and switches it between walking and running by
 * its distance to the player. Update measures that distance into `dis`, which DamageApply later
 * reads to decide whether a hit reaches. A hit counts only while the player is attacking and the
 * cooldown is over. The hit that empties the health clears `scriptCalled`, which stops the
 * wandering, and starts Death, which pays the reward and removes the animal.
 */
#include "animalmode/Random_Runner_General.h"

#include "animalmode/WildlifeKit.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "packages/animal/AnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn {

VARN_REGISTER(Random_Runner_General, Component) {
    type.Field("player", &Random_Runner_General::player);
    type.Field("animator", &Random_Runner_General::animator);
    type.Field("rb", &Random_Runner_General::rb);
    type.Field("au", &Random_Runner_General::au);
    type.Field("dis", &Random_Runner_General::dis);
    type.Field("isOpenWorld", &Random_Runner_General::isOpenWorld);
    type.Field("walkSpeed", &Random_Runner_General::walkSpeed);
    type.Field("runSpeed", &Random_Runner_General::runSpeed);
    type.Field("terrain", &Random_Runner_General::terrain);
    type.Field("agent", &Random_Runner_General::agent);
    type.Field("runawayDestination", &Random_Runner_General::runawayDestination);
    type.Field("runawayDistance", &Random_Runner_General::runawayDistance);
    type.Field("lookingSpeed", &Random_Runner_General::lookingSpeed);
    type.Field("animalRange", &Random_Runner_General::animalRange);
    type.Field("animalRangeBack", &Random_Runner_General::animalRangeBack);
    type.Field("bloodParticles", &Random_Runner_General::bloodParticles);
    type.Field("coinmoverimage", &Random_Runner_General::coinmoverimage);
    type.Field("killReward", &Random_Runner_General::killReward);
    type.Field("scriptCalled", &Random_Runner_General::scriptCalled);
    type.Field("damage", &Random_Runner_General::damage);
    type.Field("damageRange", &Random_Runner_General::damageRange);
    type.Field("health", &Random_Runner_General::health);
    type.Field("applyDamage", &Random_Runner_General::applyDamage);
    type.Field("time", &Random_Runner_General::time);
    type.Operation("DamageApply", &Random_Runner_General::DamageApply);
    type.Operation("AllowDamage", &Random_Runner_General::AllowDamage);
}

// The player and the component references are looked up here, replacing whatever the fields held.
// The agent must be found before NewTarget, which sends it to the first destination.
void Random_Runner_General::OnStart() {
    player = ObjectRef(Engine::Current().FindWithTag("Player"));
    if (!isOpenWorld) {
        if (Slider* bar = health.Get(); bar && bar->Object().Parent()) bar->Object().Parent()->SetActive(false);
    }
    agent = Ref<NavMeshAgent>(Object().GetComponent<NavMeshAgent>());
    animator = Ref<Animator>(Object().GetComponent<Animator>());
    rb = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    au = Ref<AudioSource>(Object().GetComponent<AudioSource>());
    wildlife::FillHealth(health.Get());
    NewTarget();
}

// The destination is stored even when there is no active agent to follow it, because Update
// measures arrival against the stored point.
void Random_Runner_General::NewTarget() {
    wildlife::RandomNavPoint(GetTransform().Position(), runawayDistance, runawayDestination);
    if (NavMeshAgent* nav = agent.Get(); nav && nav->IsActiveAndEnabled()) nav->SetDestination(runawayDestination);
    wildlife::TurnTowards(GetTransform(), runawayDestination, lookingSpeed * Time::DeltaTime());
}

void Random_Runner_General::Update() {
    if (!scriptCalled) return;
    time += Time::DeltaTime();
    const SceneObject* target = player.Get();
    // Without a player the last measured distance stays in use.
    if (target) dis = Vec3::Distance(GetTransform().Position(), target->GetTransform().Position());
    // The time limit gives an animal that can't reach its point a new one. The distance above is
    // already fresh by then, but walking or running is left unchanged for this frame.
    if (Vec3::Distance(GetTransform().Position(), runawayDestination) <= kArrival || time >= kNewTargetSeconds) {
        time = 0.0f;
        NewTarget();
        return;
    }
    NavMeshAgent* nav = agent.Get();
    // The gap between the two ranges keeps the animal from flickering between gaits. With ranges
    // of 20 and 30, it starts running at 20, still runs at 25 and walks again only beyond 30.
    if (dis <= static_cast<float>(animalRange)) {
        wildlife::SetBool(animator.Get(), "run", true);
        if (nav) nav->speed = runSpeed;
    } else if (dis > static_cast<float>(animalRangeBack)) {
        wildlife::SetBool(animator.Get(), "run", false);
        if (nav) nav->speed = walkSpeed;
    }
}

// Makes the animal's own position its target, so if it is enabled again in the same place, the
// next active Update counts it as arrived and picks a new point.
void Random_Runner_General::OnDisable() {
    runawayDestination = GetTransform().Position();
}

bool Random_Runner_General::PlayerAttacking() const {
    const SceneObject* target = player.Get();
    if (!target) return false;
    const Animator* playerAnimator = target->GetComponent<Animator>();
    int mode = 0;
    // An animator that has the "Mode" parameter decides alone, even when its value is 0; the body
    // is asked only when the animator, its controller or the parameter is missing.
    if (playerAnimator && playerAnimator->HasController() && playerAnimator->HasParameter("Mode")) {
        mode = playerAnimator->GetInteger("Mode");
    } else if (const AnimalController* body = target->GetComponent<AnimalController>()) {
        // A player model without an animator controller still reports its attack on its body.
        mode = body->attackMode;
    }
    return mode == AnimalController::kBiteMode || mode == AnimalController::kPawMode;
}

void Random_Runner_General::DamageApply() {
    // A refused hit returns before the cooldown starts, so a miss doesn't delay the next attempt.
    if (dis > damageRange || !applyDamage || !PlayerAttacking()) return;
    applyDamage = false;
    // The call is made by name, so the text must match the operation registered above.
    Invoke("AllowDamage", kDamageCooldown);
    if (!wildlife::LowerHealth(health.Get(), damage)) return;
    if (NavMeshAgent* nav = agent.Get(); nav && nav->IsActiveAndEnabled()) nav->ResetPath();
    Animator* anim = animator.Get();
    wildlife::SetBool(anim, "run", false);
    wildlife::SetBool(anim, "die", true);
    // With this cleared, Update returns at once and can't send the dying animal to a new point or
    // change its gait.
    scriptCalled = false;
    if (Slider* bar = health.Get()) bar->Object().SetActive(false);
    runawayDestination = GetTransform().Position();
    wildlife::Freeze(rb.Get());
    if (SceneObject* blood = bloodParticles.Get()) blood->SetActive(true);
    StartSequence(Death());
}

void Random_Runner_General::AllowDamage() {
    applyDamage = true;
}

// The steps fall at 2.2 s (coin image shown), 4.0 s (reward paid, image hidden) and 5.5 s (sound
// stopped, animal destroyed), counted in real seconds.
Sequence Random_Runner_General::Death() {
    if (AudioSource* sound = au.Get()) sound->Play();
    co_await WaitRealSeconds(2.2f);
    if (SceneObject* coin = coinmoverimage.Get()) coin->SetActive(true);
    co_await WaitRealSeconds(1.8f);
    // The reward is added only at this point, so an animal destroyed earlier in the sequence pays
    // nothing.
    keys::Purse::Add(keys::Coins, killReward);
    if (SceneObject* coin = coinmoverimage.Get()) coin->SetActive(false);
    co_await WaitRealSeconds(1.5f);
    if (AudioSource* sound = au.Get()) sound->Stop();
    // Destroying the animal ends its other sequences with it.
    Engine::Current().Destroy(Object());
}

}  // namespace varn
