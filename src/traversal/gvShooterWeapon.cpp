/*
 * Registers the weapon type on top of ShooterWeapon and exposes its six IK switches as reflected
 * fields under their own member names; there is no behaviour here beyond that registration.
 */
#include "traversal/gvShooterWeapon.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(gvShooterWeapon, ShooterWeapon) {
    type.Field("useIkOnCrawlingIdle", &gvShooterWeapon::useIkOnCrawlingIdle);
    type.Field("useIkOnCrawlingFree", &gvShooterWeapon::useIkOnCrawlingFree);
    type.Field("useIkOnCrawlingStrafe", &gvShooterWeapon::useIkOnCrawlingStrafe);
    type.Field("useIkOnFlyingIdle", &gvShooterWeapon::useIkOnFlyingIdle);
    type.Field("useIkOnFlyingFree", &gvShooterWeapon::useIkOnFlyingFree);
    type.Field("useIkOnFlyingStrafe", &gvShooterWeapon::useIkOnFlyingStrafe);
}

}  // namespace varn
