#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class SceneObject;
struct Quat;
struct Vec3;

// The weapon package's launcher: fires copies of `Missile` from its own position along its
// forward direction. A shot needs the launcher's object active, the fire interval passed,
// a round in the clip (`Ammo`) and no reload under way; the last round starts a reload of
// `ReloadTime` seconds that fills the clip from `AmmoMax`. Every projectile it makes gets
// the launcher's owner and target tags in its DamageBase (when it has one).
//
// `OnActive` is the per-frame "this is the weapon in use" flag its controller sets; only
// an active launcher shows its crosshair (`ShowCrosshair`).
class WeaponLauncher : public Component {
    VARN_COMPONENT(WeaponLauncher)

    PrefabRef Missile;
    ObjectRef Owner;
    std::vector<std::string> TargetTag;
    bool ShowCrosshair = false;
    bool OnActive = false;
    // Seconds between two shots.
    float FireRate = 0.2f;
    float MissileSpeed = 60.0f;
    int Ammo = 10;
    int AmmoMax = 10;
    float ReloadTime = 1.5f;
    bool InfinityAmmo = false;
    // Rounds kept for reuse (rounds carrying a Projectile); 0 makes a fresh copy every shot.
    int PoolSize = 8;
    AudioClipRef SoundReloading;
    AudioClipRef SoundFire;
    Ref<AudioSource> audioSource;

    bool Reloading() const { return reloading_; }
    int ShotsFired() const { return shotsFired_; }
    // Whether the crosshair of this launcher is shown now.
    bool CrosshairShown() const { return ShowCrosshair && OnActive; }

    void OnCreate() override;
    void Update() override;

    // Fires once when the launcher may; true when a projectile left.
    bool Shoot();
    void Shot() { Shoot(); }
    // Plays the reloading sound on the launcher's audio source.
    void PlayReloadingSound();

private:
    SceneObject* TakeRound(const Vec3& position, const Quat& rotation);
    std::vector<ObjectRef> pool_;
    float nextShotTime_ = 0.0f;
    float reloadEnd_ = 0.0f;
    bool reloading_ = false;
    int shotsFired_ = 0;
};

}  // namespace varn
