#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;
class WeaponLauncher;

// The weapons of a vehicle or turret: a set of launchers of which one is current. While
// `shootchk` is set the current launcher is asked to fire every frame (its own fire rate and
// ammunition decide); `WStart(true)` while the fire control is held and `WExit(false)` on
// release is the usual pattern, with the barrels in `guntorotate` spinning in between.
class WeaponController : public Component {
    VARN_COMPONENT(WeaponController)

    static constexpr float kOffDelaySeconds = 0.5f;
    static constexpr float kWeaponOffSeconds = 1.0f;

    std::vector<std::string> TargetTag{"Enemy"};
    std::vector<Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    bool ShowCrosshair = false;
    bool shootchk = false;
    std::vector<Ref<Animator>> guntorotate;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    WeaponLauncher* GetCurrentWeapon() const;
    void weaponch(int gun);
    void LaunchWeaponAt(int index);
    void LaunchWeapon();
    void SwitchWeapon();
    void WeaponStart();
    void Weapon2Start();
    void Weaponanim(const std::string& chk);
    void Weaponanim1(const std::string& chk);
    void WStart(bool chk);
    void WExit(bool chk);
    void offdelay();
    void weaponoff() {}

private:
    WeaponLauncher* Launcher(int index) const;
    void StartLauncher(int index, const char* state);
    void FireOnEvent(const std::string& chk, int launcher);
    int totalguns_ = 0;
    int totalbtns_ = 0;
};

}  // namespace varn
