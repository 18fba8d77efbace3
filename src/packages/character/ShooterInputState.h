#pragma once

#include "packages/character/CharacterEvent.h"
#include "packages/character/InputBinding.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Component;
class ShooterManager;

// The chain-independent face of the shooter input layer (ShooterMeleeInputT derives from
// it): its bindings and aiming state, the object the aim ray points at, the hero's
// shooter input and the shot event the game hooks its hit handling onto.
class ShooterInputState {
public:
    virtual ~ShooterInputState();

    InputBinding aimInput{"Mouse1"};
    InputBinding shotInput{"Mouse0"};
    InputBinding reloadInput{"R"};
    InputBinding switchCameraSideInput{"Z"};
    InputBinding scopeViewInput{"V"};
    // Found on the object when not set.
    Ref<ShooterManager> shooterManager;
    // The aim input is held (and allowed); isAiming also needs a weapon.
    bool isAimingByInput = false;
    bool isAiming = false;
    bool isUsingScopeView = false;
    // The shooter inputs are ignored and aiming by input ends (an ability holds them).
    bool lockShooterInput = false;
    // Where the aim ray ends, and the object whose collider it hits (none when it hits
    // nothing); refreshed whenever the aim is updated and after each shot.
    Vec3 aimPosition;
    ObjectRef aimHitObject;

    virtual bool IsAiming() const { return isAiming; }
    // A gun is there to use.
    virtual bool ShooterWeaponAvailable() const = 0;

    // The shooter input enabled last (the hero's); null when there is none.
    static ShooterInputState* Instance();
    // Raised after every shot of any shooter input, with the object the aim ray pointed at.
    static CharacterEvent<ObjectRef>& ShotEvent();

protected:
    static void SetInstance(const Component& input);
    static void ClearInstance(const Component& input);
};

}  // namespace varn
