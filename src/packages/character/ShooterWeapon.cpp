/*
 * Moves rounds from the reserve to the clip and out of it, and rolls damage; UseAmmo draws on ammo
 * alone, so only FillClip here lowers totalAmmo.
 */
#include "packages/character/ShooterWeapon.h"

#include "platform/engine/MathUtil.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(ShooterWeapon, Component) {
    type.Field("weaponName", &ShooterWeapon::weaponName);
    type.Field("ammo", &ShooterWeapon::ammo);
    type.Field("clipSize", &ShooterWeapon::clipSize);
    type.Field("totalAmmo", &ShooterWeapon::totalAmmo);
    type.Field("minDamage", &ShooterWeapon::minDamage);
    type.Field("maxDamage", &ShooterWeapon::maxDamage);
    type.Field("fireRate", &ShooterWeapon::fireRate);
    type.Field("range", &ShooterWeapon::range);
    type.Field("reloadTime", &ShooterWeapon::reloadTime);
    type.Field("automaticWeapon", &ShooterWeapon::automaticWeapon);
    type.Field("hitLayers", &ShooterWeapon::hitLayers);
    type.Field("customAimCameraState", &ShooterWeapon::customAimCameraState);
    type.Field("customCrouchAimCameraState", &ShooterWeapon::customCrouchAimCameraState);
    type.Operation("FillClip", &ShooterWeapon::FillClip);
}

bool ShooterWeapon::UseAmmo() {
    if (ammo <= 0) return false;
    --ammo;
    return true;
}

void ShooterWeapon::FillClip() {
    // Both Max calls stop rounds from flowing backwards when ammo exceeds clipSize or totalAmmo is
    // negative. With 12 of 30 in the clip and 10 in reserve, wanted is 18 and taken is 10, leaving
    // 22 and 0.
    const int wanted = MathUtil::Max(clipSize - ammo, 0);
    const int taken = MathUtil::Min(wanted, MathUtil::Max(totalAmmo, 0));
    ammo += taken;
    totalAmmo -= taken;
}

int ShooterWeapon::RollDamage() const {
    // An equal or inverted range gives minDamage and never reaches Random::Range.
    if (maxDamage <= minDamage) return minDamage;
    // Random::Range for ints excludes the maximum; the hit may deal maxDamage itself.
    return Random::Range(minDamage, maxDamage + 1);
}

}  // namespace varn
