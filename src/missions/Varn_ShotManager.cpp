/*
 * Turns a hit into damage, effects and a destruction, with a return for some targets. CheckDamage
 * sorts the target by tag: cars and aircraft lose a fixed amount per hit, people lose the damage
 * of the hero's current weapon. Health lives in HitPoints, while the smoke, blast and objects
 * waiting to return are kept in members, because the delayed calls take no arguments. Cars tagged
 * "Vehicle" come back through ondrivercar and people tagged "Enemy" through peopleon.
 */
#include "missions/Varn_ShotManager.h"

#include "frontend/Varn_PSystem.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "missions/EnterButtons.h"
#include "missions/HitPoints.h"
#include "missions/MissionSteps.h"
#include "missions/TemplateObject.h"
#include "missions/WorldRig.h"
#include "packages/character/ShooterInputState.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/spline/SplineMover.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace varn {

using namespace mission_steps;

Ref<Varn_ShotManager> Varn_ShotManager::instance;

namespace {
constexpr float kExplosionSeconds = 2.0f;
constexpr float kImpactSeconds = 0.5f;
constexpr int kImpactChild = 2;  // a shot person's impact point when its damage names none
constexpr float kPedestrianSeconds = 3.0f;
constexpr float kSkeletonSeconds = 5.0f;
constexpr float kDriverCarSeconds = 4.0f;
constexpr float kPeopleSeconds = 2.0f;
constexpr float kDriverCarSpeed = 10.0f;
// Tells EndDestruction which kind of enter button to hide; the values convert to its int
// parameter.
enum Destroyed { kCarEnter, kHeliEnter, kJetEnter };

// Null as soon as one link is missing, from the input to the manager to the weapon; HitPerson then
// ignores the hit.
ShooterWeapon* HeroWeapon() {
    // The hero's shooter input is the one enabled last.
    ShooterInputState* input = ShooterInputState::Instance();
    ShooterManager* manager = input != nullptr ? input->shooterManager.Get() : nullptr;
    return manager != nullptr ? manager->CurrentWeapon() : nullptr;
}
}  // namespace

void Varn_ShotManager::OnEnable() {
    instance = Ref<Varn_ShotManager>(this);
}

// Null when there is no particle object or no pose. Callers store the result only when there is
// one, and have to destroy it themselves.
SceneObject* Varn_ShotManager::Effect(int index, SceneObject* pose) {
    Varn_PSystem* effects = Varn_PSystem::ins.Get();
    if (effects == nullptr || pose == nullptr) return nullptr;
    return effects->SpawnParticle(index, pose->GetTransform().Position(), pose->GetTransform().Rotation());
}

// The first matching tag decides, and other tags are only logged. For the aircraft tags `target`
// is not what gets damaged: it stands for the helicopter saved under keys::Heli or for the world's
// jet, which is why those two branches need a world.
void Varn_ShotManager::CheckDamage(SceneObject* target) {
    if (target == nullptr) return;
    Log::Info(target->Tag());
    Log::Info(target->Name());
    WorldRig* world = WorldRig::Current();
    if (target->CompareTag("Car")) {
        HitCar(*target, 8, false);
    } else if (target->CompareTag("Vehicle")) {
        HitCar(*target, 1, true);
    } else if (target->CompareTag("HeliShoot") && world != nullptr) {
        HitAircraft(SavedEntry(world->HeliModel, keys::Heli, "HeliModel"), world->HeliDamageParticlePos, true);
    } else if (target->CompareTag("JetShoot") && world != nullptr) {
        HitAircraft(world->JetModel.Get(), world->JetDamageParticlePos, false);
    } else if (target->CompareTag("Enemy")) {
        HitPerson(*target, true);
    } else if (target->CompareTag("People")) {
        HitPerson(*target, false);
    }
}

// `atOrBelowZero` selects both the test for destruction and what follows it. `effectChild` is the
// parent's child used for effects when the HitPoints names no pose of its own.
void Varn_ShotManager::HitCar(SceneObject& target, int effectChild, bool atOrBelowZero) {
    auto* damage = target.GetComponentInParent<HitPoints>(true);
    if (damage == nullptr) return;
    damage->SetHealth(keys::Purse::Sum(damage->Health(), -kVehicleHit));
    SceneObject* parent = target.Parent();
    SceneObject* pose = damage->EffectPose();
    if (pose == nullptr && parent != nullptr) pose = parent->Child(effectChild);
    // Testing for equality makes the smoke start on the one hit that lands on this value, not
    // again on each later one.
    if (damage->Health() == kSmokeHealth) {
        if (SceneObject* smoke = Effect(Varn_PSystem::kSmoke, pose)) smoke_ = smoke->Self();
    }
    // A health of -5 destroys a "Vehicle" but not a "Car", which has to land on 0 exactly.
    const bool destroyed = atOrBelowZero ? damage->Health() <= 0 : damage->Health() == 0;
    if (!destroyed) return;
    if (SceneObject* blast = Effect(Varn_PSystem::kExplosion, pose)) Expolision_ = blast->Self();
    // The wreck is a separate copy at the target's pose, so it remains visible when the car's
    // parent is hidden below.
    if (WorldRig* world = WorldRig::Current()) {
        if (SceneObject* wreck = TemplateObject::Copy(world->CarBurnt, target.GetTransform().Position(),
                                                      target.GetTransform().Rotation()))
            burnt_ = wreck->Self();
    }
    // A "Car" ends here with no return scheduled; a "Vehicle" goes on to be brought back after 4
    // s.
    if (!atOrBelowZero) {
        if (parent != nullptr) parent->SetActive(false);
        EndDestruction(kCarEnter);
        return;
    }
    if (parent != nullptr) parent->SetActive(false);
    if (EnterButtons* buttons = EnterButtons::Current())
        SetActive(ListObject(buttons->Buttons(EnterButtons::Kind::Car), WorldRig::HeroForm(), "CarEnter",
                             keys::MyPlayer.name),
                  false);
    Engine& engine = Object().OwnerEngine();
    // The blast gets 2 s to play out, while the smoke goes at once.
    if (SceneObject* blast = Expolision_.Get()) engine.Destroy(*blast, kExplosionSeconds);
    if (SceneObject* smoke = smoke_.Get()) engine.Destroy(*smoke);
    // The hit object is stored, not its parent; ondrivercar climbs to the parent again.
    drivercar_ = target.Self();
    Invoke("ondrivercar", kDriverCarSeconds);
}

// Works like HitCar with a pose supplied by the world, but the HitPoints must sit on the aircraft
// itself, as parents and children are not searched.
void Varn_ShotManager::HitAircraft(SceneObject* aircraft, const ObjectRef& effectPose, bool heli) {
    if (aircraft == nullptr) return;
    auto* damage = aircraft->GetComponent<HitPoints>();
    if (damage == nullptr) return;
    damage->SetHealth(keys::Purse::Sum(damage->Health(), -kVehicleHit));
    SceneObject* pose = effectPose.Get();
    if (damage->Health() == kSmokeHealth) {
        if (SceneObject* smoke = Effect(Varn_PSystem::kSmoke, pose)) smoke_ = smoke->Self();
    }
    if (damage->Health() != 0) return;
    if (SceneObject* blast = Effect(Varn_PSystem::kExplosion, pose)) Expolision_ = blast->Self();
    if (WorldRig* world = WorldRig::Current(); world != nullptr && pose != nullptr) {
        if (SceneObject* wreck =
                TemplateObject::Copy(world->CarBurnt, pose->GetTransform().Position(), pose->GetTransform().Rotation()))
            burnt_ = wreck->Self();
    }
    // Repaired as it is hidden, so the aircraft has its health back whenever it is next switched
    // on. Nothing here schedules that.
    damage->SetHealth(kRepairedHealth);
    aircraft->SetActive(false);
    EndDestruction(heli ? kHeliEnter : kJetEnter);
}

// Shared ending of enterable cars and aircraft: hides the enter button for the hero's current
// form, so the player is not offered a vehicle that has just gone, then removes the effects.
void Varn_ShotManager::EndDestruction(int which) {
    if (EnterButtons* buttons = EnterButtons::Current()) {
        const EnterButtons::Kind kind = which == kCarEnter    ? EnterButtons::Kind::Car
                                        : which == kHeliEnter ? EnterButtons::Kind::Heli
                                                              : EnterButtons::Kind::Jet;
        SetActive(ListObject(buttons->Buttons(kind), WorldRig::HeroForm(), "enter buttons", keys::MyPlayer.name),
                  false);
    }
    Engine& engine = Object().OwnerEngine();
    if (SceneObject* blast = Expolision_.Get()) engine.Destroy(*blast, kExplosionSeconds);
    if (SceneObject* smoke = smoke_.Get()) engine.Destroy(*smoke);
}

void Varn_ShotManager::HitPerson(SceneObject& target, bool reappears) {
    ShooterWeapon* weapon = HeroWeapon();
    if (weapon == nullptr || !weapon->HasAmmo()) return;
    auto* damage = target.GetComponentInParent<HitPoints>(true);
    // Someone already at zero takes no more damage, so a further hit cannot leave a second
    // skeleton and bonus.
    if (damage == nullptr || damage->Health() <= 0) return;
    Log::Info("ammo");
    damage->SetHealth(keys::Purse::Sum(damage->Health(), -static_cast<long long>(weapon->maxDamage)));
    Log::Info("health-1");
    Engine& engine = Object().OwnerEngine();
    SceneObject* pose = damage->EffectPose() != nullptr ? damage->EffectPose() : target.Child(kImpactChild);
    if (SceneObject* impact = Effect(Varn_PSystem::kBulletImpact, pose)) engine.Destroy(*impact, kImpactSeconds);
    // With 50 health and a maxDamage of 25 the first hit leaves 25 and stops here, and the second
    // reaches 0 and goes on. A target that is already hidden does not die again.
    if (damage->Health() != 0 || !target.ActiveInHierarchy()) return;
    Log::Info("Health-0");
    if (WorldRig* world = WorldRig::Current()) {
        world->AudioPlay(kDeathSound);
        target.SetActive(false);
        SceneObject* remains =
            TemplateObject::Copy(world->Skeleton, target.GetTransform().Position(), target.GetTransform().Rotation());
        // The bonus lies where the skeleton lies, but is a copy of its own, so it outlasts the
        // skeleton's 5 s. No skeleton means no bonus.
        if (remains != nullptr) {
            TemplateObject::Copy(world->DollarBonus, remains->GetTransform().Position(), Quat::Identity());
            engine.Destroy(*remains, kSkeletonSeconds);
        }
    }
    // An "Enemy" is kept for peopleon to show again after 2 s; one of the "People" is destroyed
    // for good after 3 s.
    if (reappears) {
        people_ = target.Self();
        Invoke("peopleon", kPeopleSeconds);
    } else {
        engine.Destroy(target, kPedestrianSeconds);
    }
}

// Brings a destroyed "Vehicle" back. The speed is set before the parent is switched on, and the
// health is refilled because at zero or below the next hit would destroy the car again. A car that
// is gone or has no parent is left out.
void Varn_ShotManager::ondrivercar() {
    SceneObject* car = drivercar_.Get();
    SceneObject* parent = car != nullptr ? car->Parent() : nullptr;
    if (parent == nullptr) return;
    if (auto* mover = parent->GetComponent<SplineMover>()) mover->ChangeSpeed(kDriverCarSpeed);
    parent->SetActive(true);
    if (auto* damage = parent->GetComponentInChildren<HitPoints>(true)) damage->SetHealth(kRepairedHealth);
}

void Varn_ShotManager::peopleon() {
    SetActive(people_, true);
}

// "ondrivercar" and "peopleon" are also the names given to Invoke, so a renamed operation needs
// the same change in HitCar or HitPerson.
VARN_REGISTER(Varn_ShotManager, Component) {
    type.Field("source", &Varn_ShotManager::source);
    type.Field("Door1", &Varn_ShotManager::Door1);
    type.Field("Door2", &Varn_ShotManager::Door2);
    type.Field("hero", &Varn_ShotManager::hero);
    type.Operation("ondrivercar", &Varn_ShotManager::ondrivercar);
    type.Operation("peopleon", &Varn_ShotManager::peopleon);
    type.Instance(&Varn_ShotManager::instance);
}

}  // namespace varn
