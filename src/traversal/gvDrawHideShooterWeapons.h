#pragma once

#include "packages/character/DrawHideShooterWeapons.h"

namespace varn {

// The hero's gun draw and holster: a holstered gun is drawn at once on the aim input (when
// drawing on aim), on a hip-fire shot (when the manager allows hip fire and drawing on hip
// fire is on) or on any shot (when drawing on shoot is on), provided the hero has a shooter
// input with a manager holding a gun, is free to act, its input is unlocked and no gun is
// in hand yet.
class gvDrawHideShooterWeapons : public DrawHideShooterWeapons {
    VARN_COMPONENT(gvDrawHideShooterWeapons)

    bool DrawShooterWeaponImmediateConditions() override;
};

}  // namespace varn
