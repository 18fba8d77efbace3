/*
 * Fires rounds at a limited rate, counts the clip, and reuses spent rounds. Shoot checks all its
 * conditions before changing anything, then books the next shot time, takes a round from
 * TakeRound, fills in its damage data and launches it. Update ends a reload once game time reaches
 * the end that Shoot set. The pool relies on Projectile switching its object off when spent, since
 * an inactive entry is what marks a round as free.
 */
#include "packages/weapons/WeaponLauncher.h"

#include "packages/weapons/DamageBase.h"
#include "packages/weapons/Projectile.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace varn {

void WeaponLauncher::OnCreate() {
    // A negative PoolSize cast to an unsigned size would ask for an enormous reserve, so it counts
    // as 0.
    pool_.reserve(static_cast<std::size_t>(PoolSize > 0 ? PoolSize : 0));
    // A source assigned beforehand wins; the one on this object is only the fallback.
    if (!audioSource) {
        if (auto* source = Object().GetComponent<AudioSource>()) audioSource = source;
    }
}

void WeaponLauncher::Update() {
    if (reloading_ && Time::GameTime() >= reloadEnd_) {
        reloading_ = false;
        Ammo = AmmoMax;
    }
}

bool WeaponLauncher::Shoot() {
    if (!Object().ActiveInHierarchy() || !Missile || reloading_) return false;
    const float now = Time::GameTime();
    if (now < nextShotTime_) return false;
    if (!InfinityAmmo && Ammo <= 0) return false;
    // Counted from the actual shot, not from the earliest allowed time: with FireRate 0.2, a shot
    // at 10.05 allows the next at 10.25.
    nextShotTime_ = now + FireRate;
    // With infinite ammo the count is not touched and no reload starts. Otherwise the shot that
    // takes Ammo from 1 to 0 starts the reload and still leaves the barrel.
    if (!InfinityAmmo && --Ammo <= 0) {
        reloading_ = true;
        reloadEnd_ = now + ReloadTime;
        PlayReloadingSound();
    }
    const Transform& muzzle = GetTransform();
    SceneObject& copy = *TakeRound(muzzle.Position(), muzzle.Rotation());
    if (auto* damage = copy.GetComponent<DamageBase>()) {
        // Written on every shot because a reused round still carries the values of its previous
        // one. With no Owner set, the root of the launcher's hierarchy counts as the shooter.
        damage->Owner = Owner ? Owner : ObjectRef(&Object().Root());
        damage->TargetTag = TargetTag;
    }
    // Comes after TakeRound has activated the round; it also replaces the velocity left over from
    // an earlier flight.
    if (auto* projectile = copy.GetComponent<Projectile>()) projectile->Launch(muzzle.Forward() * MissileSpeed);
    if (AudioSource* source = audioSource.Get(); source != nullptr && SoundFire && source->IsActiveAndEnabled())
        source->PlayOneShot(SoundFire);
    ++shotsFired_;
    return true;
}

// A spent round of the pool when one is free, else a new copy (kept in the pool while it has
// room).
SceneObject* WeaponLauncher::TakeRound(const Vec3& position, const Quat& rotation) {
    for (const ObjectRef& entry : pool_) {
        SceneObject* round = entry.Get();
        if (round == nullptr || round->ActiveSelf()) continue;
        // Moved while still inactive, so that when SetActive starts the new flight the round is
        // already at the muzzle and not at its last impact.
        round->GetTransform().SetPositionAndRotation(position, rotation);
        round->SetActive(true);
        return round;
    }
    SceneObject& copy = Object().OwnerEngine().Instantiate(*Missile, position, rotation);
    auto* projectile = copy.GetComponent<Projectile>();
    // Copies without a Projectile stay out of the pool, as it is Projectile that switches a spent
    // round off for reuse.
    if (projectile == nullptr) return &copy;
    // A slot whose round was destroyed (by the scene) is taken first.
    for (ObjectRef& entry : pool_) {
        if (entry.Get() != nullptr) continue;
        entry = copy.Self();
        projectile->pooled = true;
        return &copy;
    }
    // When the pool is full of flying rounds, the copy keeps pooled as it was and is not stored,
    // so firing goes on beyond PoolSize.
    if (static_cast<int>(pool_.size()) < PoolSize) {
        pool_.push_back(copy.Self());
        projectile->pooled = true;
    }
    return &copy;
}

void WeaponLauncher::PlayReloadingSound() {
    AudioSource* source = audioSource.Get();
    if (source == nullptr || !SoundReloading || !source->IsActiveAndEnabled()) return;
    source->PlayOneShot(SoundReloading);
}

VARN_REGISTER(WeaponLauncher, Component) {
    type.Field("Owner", &WeaponLauncher::Owner);
    type.Field("ShowCrosshair", &WeaponLauncher::ShowCrosshair);
    type.Field("OnActive", &WeaponLauncher::OnActive);
    type.Field("FireRate", &WeaponLauncher::FireRate);
    type.Field("MissileSpeed", &WeaponLauncher::MissileSpeed);
    type.Field("Ammo", &WeaponLauncher::Ammo);
    type.Field("AmmoMax", &WeaponLauncher::AmmoMax);
    type.Field("ReloadTime", &WeaponLauncher::ReloadTime);
    type.Field("InfinityAmmo", &WeaponLauncher::InfinityAmmo);
    type.Field("PoolSize", &WeaponLauncher::PoolSize);
    type.Field("audioSource", &WeaponLauncher::audioSource);
    type.Property("Reloading", &WeaponLauncher::Reloading);
    type.Property("ShotsFired", &WeaponLauncher::ShotsFired);
    type.Operation("Shoot", &WeaponLauncher::Shot);
    type.Operation("PlayReloadingSound", &WeaponLauncher::PlayReloadingSound);
}

}  // namespace varn
