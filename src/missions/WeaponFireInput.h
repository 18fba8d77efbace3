#pragma once

#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class WeaponController;

// The fire control of a vehicle's weapons: while `fireInput` is held (its key or its on-screen
// button) the controller fires (`WStart(true)`), and on release it stops (`WExit(false)`).
// It listens only while `control`, the vehicle's fire button, is shown, so a parked vehicle
// or a mission that hides the button never fires. The muzzle flash shows for a moment after
// every round the current launcher fires.
class WeaponFireInput : public Component {
    VARN_COMPONENT(WeaponFireInput)

    static constexpr float kFlashSeconds = 0.06f;

    InputBinding fireInput{"Mouse0"};
    Ref<WeaponController> controller;
    // The on-screen fire button of this vehicle; none: always listening.
    ObjectRef control;
    ObjectRef muzzleFlash;

    void Update() override;
    void OnDisable() override;

    bool IsFiring() const { return firing_; }
    bool ControlShown() const;

private:
    void StopFiring();
    void ShowFlash();
    bool firing_ = false;
    int roundsSeen_ = 0;
    float flashUntil_ = 0.0f;
};

}  // namespace varn
