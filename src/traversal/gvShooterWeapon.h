#pragma once

#include "packages/character/ShooterWeapon.h"

namespace varn {

// A hero's gun with arm IK switches for the crawling and flying locomotion modes (scene
// configuration: the controller has neither mode, so they only travel with the weapon).
class gvShooterWeapon : public ShooterWeapon {
    VARN_COMPONENT(gvShooterWeapon)

    bool useIkOnCrawlingIdle = true;
    bool useIkOnCrawlingFree = true;
    bool useIkOnCrawlingStrafe = true;
    bool useIkOnFlyingIdle = true;
    bool useIkOnFlyingFree = true;
    bool useIkOnFlyingStrafe = true;
};

}  // namespace varn
