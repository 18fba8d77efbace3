#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

// A gun: its clip and reserve ammunition, its damage range, fire rate and reach, its
// reload time, and the camera states it wants while aiming (empty: the character's
// defaults "Aiming" and "CrouchingAiming").
class ShooterWeapon : public Component {
    VARN_COMPONENT(ShooterWeapon)

    std::string weaponName = "Weapon";
    // Rounds in the clip, the clip's size, and the rounds carried besides it.
    int ammo = 30;
    int clipSize = 30;
    int totalAmmo = 90;
    int minDamage = 10;
    int maxDamage = 20;
    // Seconds between two shots.
    float fireRate = 0.1f;
    float range = 100.0f;
    float reloadTime = 1.5f;
    // Fires while the shot input is held, not only on each press.
    bool automaticWeapon = true;
    int hitLayers = ~0;
    std::string customAimCameraState;
    std::string customCrouchAimCameraState;

    bool HasAmmo() const { return ammo > 0; }
    int AmmoCount() const { return ammo; }
    int TotalAmmo() const { return totalAmmo; }
    // A full clip, or no reserve to fill it from.
    bool CanReload() const { return ammo < clipSize && totalAmmo > 0; }

    // ---- virtual hooks ----
    // Uses one round; false (and nothing used) when the clip is empty.
    virtual bool UseAmmo();
    // Fills the clip from the reserve.
    virtual void FillClip();
    // The damage of one hit, between minDamage and maxDamage.
    virtual int RollDamage() const;
};

}  // namespace varn
