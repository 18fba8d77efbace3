#pragma once

#include <vector>

#include "packages/character/CharacterEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

class ShooterWeapon;

// The character's guns: the current weapon, shooting along a ray (the first health
// component hit takes the weapon's damage), the fire-rate pause between shots and the
// timed reload. Also the rules of melee with a holstered gun and of hip fire, which the
// shooter input asks.
class ShooterManager : public Component {
    VARN_COMPONENT(ShooterManager)

    // The guns the character carries; its child ShooterWeapons when left empty.
    std::vector<Ref<ShooterWeapon>> weapons;
    // Index into weapons; -1 for none.
    int currentWeaponIndex = 0;
    // The current gun is drawn (in hand) rather than holstered.
    bool isWeaponInHand = false;
    // Shooting without aiming first.
    bool allowHipFire = true;
    bool allowWeakAttackWithHolsteredWeapon = true;
    bool allowStrongAttackWithHolsteredWeapon = true;
    bool allowBlockWithHolsteredWeapon = true;

    bool isReloading = false;
    float reloadTimer = 0.0f;
    float shotTimer = 0.0f;

    // Raised after each shot with the weapon that fired.
    CharacterEvent<ShooterWeapon&> onShot;
    CharacterEvent<ShooterWeapon&> onReloadFinished;

    void OnStart() override;
    void Update() override;

    ShooterWeapon* CurrentWeapon() const;
    bool HasWeapon() const { return CurrentWeapon() != nullptr; }

    // ---- virtual hooks ----
    virtual bool CanShoot() const;
    // Fires the current weapon along the ray: uses a round, hits the nearest collider
    // (hit receives it) and damages its health component. False when it could not fire.
    virtual bool Shoot(const Vec3& origin, const Vec3& direction, RaycastHit& hit);
    // Starts the timed reload of the current weapon when it can be reloaded.
    virtual void Reload();
    virtual void SetCurrentWeapon(int index);

private:
    void FinishReload();
    bool IsOwnCollider(const RaycastHit& hit) const;

    static constexpr int kShotHitCapacity = 8;
    RaycastHit shotHits_[kShotHitCapacity];
};

}  // namespace varn
