/*
 * Collects the launchers found below this object's children into one list and drives whichever one
 * CurrentWeapon indexes. Start-up hands out the shared settings and hides the launchers, then each
 * Update marks the current one active and fires it while shootchk is set. The other operations
 * change the index, show a launcher, or fire one directly without waiting for shootchk. Hiding
 * after a shot is delayed through Invoke, and lookups by index are range-checked, so a bad index
 * selects no launcher.
 */
#include "missions/WeaponController.h"

#include "packages/weapons/WeaponLauncher.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

// When no launcher turns up below this object, the entries already in WeaponLists are kept;
// otherwise the found ones replace them completely.
void WeaponController::OnCreate() {
    std::vector<WeaponLauncher*> found;
    for (SceneObject* child : Object().Children()) child->GetComponentsInChildren(found, true);
    if (found.empty()) return;
    WeaponLists.clear();
    for (WeaponLauncher* launcher : found) {
        launcher->TargetTag = TargetTag;
        WeaponLists.emplace_back(launcher);
    }
}

void WeaponController::OnStart() {
    for (const Ref<WeaponLauncher>& entry : WeaponLists) {
        WeaponLauncher* launcher = entry.Get();
        if (launcher == nullptr) continue;
        // Set again here because a list that OnCreate left as it was did not get its tags there.
        launcher->TargetTag = TargetTag;
        launcher->ShowCrosshair = ShowCrosshair;
        launcher->Object().SetActive(false);
    }
}

WeaponLauncher* WeaponController::Launcher(int index) const {
    if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<std::size_t>(index)].Get();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    return Launcher(CurrentWeapon);
}

void WeaponController::Update() {
    // Clearing the flag on the whole list first means a change of CurrentWeapon needs no cleanup
    // by the caller: the old launcher loses OnActive on the next Update, even when the new index
    // is out of range.
    for (const Ref<WeaponLauncher>& entry : WeaponLists) {
        if (WeaponLauncher* launcher = entry.Get()) launcher->OnActive = false;
    }
    WeaponLauncher* current = GetCurrentWeapon();
    if (current == nullptr) return;
    current->OnActive = true;
    if (shootchk) current->Shoot();
}

void WeaponController::weaponch(int gun) {
    CurrentWeapon = gun;
}

// The index stays selected after the shot. Unlike LaunchWeapon, this neither shows the launcher's
// object nor schedules hiding it.
void WeaponController::LaunchWeaponAt(int index) {
    CurrentWeapon = index;
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController::LaunchWeapon() {
    WeaponLauncher* launcher = GetCurrentWeapon();
    if (launcher == nullptr) return;
    launcher->Object().SetActive(true);
    launcher->Shoot();
    Invoke("offdelay", kOffDelaySeconds);
}

void WeaponController::SwitchWeapon() {
    // With three launchers the index runs 0, 1, 2 and back to 0; with an empty list it lands on 0
    // at once.
    CurrentWeapon += 1;
    if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
}

// Shows a launcher without firing it or making it current. The state plays on the Animator of the
// controller's own object, not on the launcher's.
void WeaponController::StartLauncher(int index, const char* state) {
    WeaponLauncher* launcher = Launcher(index);
    if (launcher == nullptr) return;
    launcher->Object().SetActive(true);
    launcher->PlayReloadingSound();
    if (auto* animator = Object().GetComponent<Animator>()) animator->Play(state);
}

void WeaponController::WeaponStart() {
    StartLauncher(0, "shoot");
}

void WeaponController::Weapon2Start() {
    StartLauncher(1, "shoot1");
}

void WeaponController::FireOnEvent(const std::string& chk, int launcher) {
    // The text must be exactly "true". A current weapon must exist as well, even though the gun
    // that fires is the one at `launcher`, which may be a different one.
    if (chk == "true" && GetCurrentWeapon() != nullptr) {
        if (WeaponLauncher* gun = Launcher(launcher)) gun->Shoot();
    }
    Invoke("weaponoff", kWeaponOffSeconds);
}

void WeaponController::Weaponanim(const std::string& chk) {
    FireOnEvent(chk, 0);
}

void WeaponController::Weaponanim1(const std::string& chk) {
    FireOnEvent(chk, 1);
}

void WeaponController::WStart(bool chk) {
    shootchk = chk;
    // OnStart hid this object, so it has to be shown again when firing begins.
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Object().SetActive(true);
    for (const Ref<Animator>& spin : guntorotate) {
        if (Animator* animator = spin.Get()) animator->SetEnabled(true);
    }
}

void WeaponController::WExit(bool chk) {
    shootchk = chk;
    for (const Ref<Animator>& spin : guntorotate) {
        if (Animator* animator = spin.Get()) animator->SetEnabled(false);
    }
    Invoke("offdelay", kOffDelaySeconds);
}

void WeaponController::offdelay() {
    // The current weapon is looked up when the delay ends, not when it was scheduled.
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Object().SetActive(false);
}

VARN_REGISTER(WeaponController, Component) {
    type.Field("WeaponLists", &WeaponController::WeaponLists);
    type.Field("CurrentWeapon", &WeaponController::CurrentWeapon);
    type.Field("ShowCrosshair", &WeaponController::ShowCrosshair);
    type.Field("shootchk", &WeaponController::shootchk);
    type.Operation("weaponch", &WeaponController::weaponch);
    type.Operation("LaunchWeaponAt", &WeaponController::LaunchWeaponAt);
    type.Operation("LaunchWeapon", &WeaponController::LaunchWeapon);
    type.Operation("SwitchWeapon", &WeaponController::SwitchWeapon);
    type.Operation("WeaponStart", &WeaponController::WeaponStart);
    type.Operation("Weapon2Start", &WeaponController::Weapon2Start);
    type.Operation("Weaponanim", &WeaponController::Weaponanim);
    type.Operation("Weaponanim1", &WeaponController::Weaponanim1);
    type.Operation("WStart", &WeaponController::WStart);
    type.Operation("WExit", &WeaponController::WExit);
    // This name and weaponoff are also the strings passed to Invoke above, so keep the spellings
    // in step.
    type.Operation("offdelay", &WeaponController::offdelay);
    type.Operation("weaponoff", &WeaponController::weaponoff);
}

}  // namespace varn
