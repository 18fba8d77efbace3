/*
 * Turns the held state of a fire button into single start and stop calls on a WeaponController,
 * and flashes the muzzle by watching the current launcher's shot count. firing_ remembers the last
 * state, so WStart goes out only on a change, and disabling the component also ends a running
 * burst.
 */
#include "missions/WeaponFireInput.h"

#include "missions/WeaponController.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

bool WeaponFireInput::ControlShown() const {
    // An unset reference counts as shown, while one that was set but no longer resolves counts as
    // hidden.
    if (control.IsNull()) return true;
    const SceneObject* button = control.Get();
    return button != nullptr && button->ActiveInHierarchy();
}

void WeaponFireInput::Update() {
    WeaponController* weapons = controller.Get();
    if (weapons == nullptr) return;
    // Hiding the button during a hold therefore counts as a release.
    const bool held = fireInput.GetButton() && ControlShown();
    if (held && !firing_) {
        firing_ = true;
        weapons->WStart(true);
    } else if (!held && firing_) {
        StopFiring();
    }
    if (const WeaponLauncher* launcher = weapons->GetCurrentWeapon()) {
        // The shot count, not the button, triggers the flash, so the pauses between rounds start
        // none.
        if (launcher->ShotsFired() != roundsSeen_) {
            roundsSeen_ = launcher->ShotsFired();
            ShowFlash();
        }
    }
    // A round seen at 10.00 s keeps the flash until the first Update at about 10.06 s or later; a
    // further round moves that time on.
    if (SceneObject* flash = muzzleFlash.Get();
        flash != nullptr && flash->ActiveSelf() && Time::GameTime() >= flashUntil_)
        flash->SetActive(false);
}

// A vehicle left with the button held must not keep its barrels turning.
void WeaponFireInput::OnDisable() {
    if (firing_) StopFiring();
    if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

void WeaponFireInput::StopFiring() {
    firing_ = false;
    if (WeaponController* weapons = controller.Get()) weapons->WExit(false);
}

void WeaponFireInput::ShowFlash() {
    SceneObject* flash = muzzleFlash.Get();
    if (flash == nullptr) return;
    flash->SetActive(true);
    flashUntil_ = Time::GameTime() + kFlashSeconds;
}

VARN_REGISTER(WeaponFireInput, Component) {
    type.Field("controller", &WeaponFireInput::controller);
    type.Field("control", &WeaponFireInput::control);
    type.Field("muzzleFlash", &WeaponFireInput::muzzleFlash);
    type.Property("IsFiring", &WeaponFireInput::IsFiring);
}

}  // namespace varn
