/*
 * Decides once a frame which shooter marks are on the screen and what the ammunition label reads.
 * Update starts with the marks off, lets the hero form that is out fill in its state, and turns to
 * a vehicle weapon only when no form is out; the outcome is applied together at the end. The same
 * test for a hero form hides and restores the hero's controls. Between frames it keeps the last
 * counts written and whether it was the one that hid the controls.
 */
#include "traversal/gvShooterHud.h"

#include <string>

#include "missions/Varn_ShotLevel.h"
#include "missions/WeaponController.h"
#include "missions/WeaponFireInput.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "traversal/gvShooterMeleeInput.h"
#include "traversal/gvShotFeedback.h"

namespace varn {

namespace {
// Calls SetActive only on a change, so running this each frame does not repeat the switch. An
// unassigned object is skipped.
void Show(const ObjectRef& object, bool shown) {
    SceneObject* o = object.Get();
    if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

// The first entry in list order that is active in the hierarchy wins, so an input under a
// switched-off parent does not count.
gvShooterMeleeInput* gvShooterHud::ActiveInput() const {
    for (const Ref<gvShooterMeleeInput>& entry : inputs) {
        gvShooterMeleeInput* input = entry.Get();
        if (input != nullptr && input->Object().ActiveInHierarchy()) return input;
    }
    return nullptr;
}

// An active weapon counts only with its control assigned and shown; otherwise the search goes on
// to the next entry.
const WeaponFireInput* gvShooterHud::ActiveVehicleWeapon() const {
    for (const Ref<WeaponFireInput>& entry : vehicleWeapons) {
        const WeaponFireInput* weapon = entry.Get();
        if (weapon != nullptr && weapon->Object().ActiveInHierarchy() && !weapon->control.IsNull() &&
            weapon->ControlShown())
            return weapon;
    }
    return nullptr;
}

void gvShooterHud::Update() {
    bool gunOut = false;
    bool hit = false;
    bool ammoShown = false;
    gvShooterMeleeInput* input = ActiveInput();
    FollowHeroControls(input != nullptr);
    if (input != nullptr) {
        const ShooterManager* manager = input->shooterManager.Get();
        const ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
        if (weapon != nullptr && !input->LockShooterInput()) {
            // manager needs no null test here, because weapon is non-null only when it was found
            // through manager. While the shooter input is locked this block is skipped, so the
            // crosshair, the hit marker and the rounds all go.
            gunOut = input->isAiming || manager->isWeaponInHand || Varn_ShotLevel::shootlevel;
            ammoShown = true;
            ShowAmmo(weapon->AmmoCount(), weapon->TotalAmmo());
        }
        if (const auto* feedback = input->Object().GetComponent<gvShotFeedback>()) {
            // A negative LastHitTime counts as no hit. After a hit at 10.0 s the marker may show
            // at 10.2 (0.2 < 0.25) but not at 10.3.
            const float since = Time::GameTime() - feedback->LastHitTime();
            hit = feedback->LastHitTime() >= 0.0f && since < kHitMarkerSeconds;
        }
    } else if (const WeaponFireInput* vehicle = ActiveVehicleWeapon()) {
        const WeaponController* weapons = vehicle->controller.Get();
        // gunOut stays false on this path, so a vehicle gets the ammunition panel but neither the
        // crosshair nor the hit marker.
        if (const WeaponLauncher* launcher = weapons != nullptr ? weapons->GetCurrentWeapon() : nullptr) {
            ammoShown = true;
            ShowAmmo(launcher->Ammo, launcher->AmmoMax);
        }
    }
    Show(crosshair, gunOut);
    Show(hitMarker, gunOut && hit);
    Show(ammoPanel, ammoShown);
}

// Only what this hid is shown again: the controls stay off before the game has handed them
// out (the welcome cutscene, the start-up cover).
void gvShooterHud::FollowHeroControls(bool onFoot) {
    SceneObject* controls = heroControls.Get();
    if (controls == nullptr) return;
    // Tested each frame, so controls that something else switches on while no hero form is out are
    // hidden again.
    if (!onFoot && controls->ActiveSelf()) {
        controls->SetActive(false);
        heroControlsHidden_ = true;
    } else if (onFoot && heroControlsHidden_) {
        controls->SetActive(true);
        heroControlsHidden_ = false;
    }
}

// The label changes only when a count does, so a steady screen builds no strings.
void gvShooterHud::ShowAmmo(int clip, int reserve) {
    // Both shown counts start at -1, so a first count of 0 or more is written. A clip of 7 with 30
    // in reserve reads 7 / 30.
    if (clip == shownClip_ && reserve == shownReserve_) return;
    shownClip_ = clip;
    shownReserve_ = reserve;
    if (Text* label = ammoText.Get()) label->text = std::to_string(clip) + " / " + std::to_string(reserve);
}

// Reports the object's own switch, so it can be true while a parent is inactive.
bool gvShooterHud::CrosshairShown() const {
    const SceneObject* o = crosshair.Get();
    return o != nullptr && o->ActiveSelf();
}

bool gvShooterHud::HitMarkerShown() const {
    const SceneObject* o = hitMarker.Get();
    return o != nullptr && o->ActiveSelf();
}

VARN_REGISTER(gvShooterHud, Component) {
    type.Field("crosshair", &gvShooterHud::crosshair);
    type.Field("hitMarker", &gvShooterHud::hitMarker);
    type.Field("ammoPanel", &gvShooterHud::ammoPanel);
    type.Field("heroControls", &gvShooterHud::heroControls);
    type.Field("ammoText", &gvShooterHud::ammoText);
    type.Field("inputs", &gvShooterHud::inputs);
    type.Field("vehicleWeapons", &gvShooterHud::vehicleWeapons);
    type.Property("CrosshairShown", &gvShooterHud::CrosshairShown);
    type.Property("HitMarkerShown", &gvShooterHud::HitMarkerShown);
}

}  // namespace varn
