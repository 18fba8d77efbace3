/*
 * Decides whether a holstered gun is drawn at once, first ruling out blocked states and then
 * matching button presses against the draw options.
 */
#include "traversal/gvDrawHideShooterWeapons.h"

#include "packages/character/CharacterMotor.h"
#include "packages/character/ShooterInputState.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/Reflect.h"

namespace varn {

bool gvDrawHideShooterWeapons::DrawShooterWeaponImmediateConditions() {
    ShooterInputState* input = ShooterInput();
    ShooterManager* manager = Manager();
    const ThirdPersonInput* basic = BasicInput();
    if (input == nullptr || manager == nullptr || basic == nullptr) return false;
    // A missing controller does not block the draw; only a running custom action does.
    const CharacterMotor* controller = basic->Controller();
    if (controller != nullptr && controller->customAction) return false;
    if (manager->CurrentWeapon() == nullptr || basic->lockInput || manager->isWeaponInHand) return false;
    // Read once because two options share it: with hip fire disallowed, a shot still draws when
    // drawWeaponOnShoot is set.
    const bool shotPressed = input->shotInput.GetButtonDown();
    return (input->aimInput.GetButtonDown() && drawWeaponOnAim) ||
           (manager->allowHipFire && shotPressed && drawWeaponOnHipFire) || (shotPressed && drawWeaponOnShoot);
}

VARN_REGISTER(gvDrawHideShooterWeapons, DrawHideShooterWeapons) {}

}  // namespace varn
