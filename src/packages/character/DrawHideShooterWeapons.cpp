/*
 * Moves the gun between holster and hand according to the player's input. Each Update first asks
 * whether a fresh press must draw the gun, and otherwise runs an idle timer that holsters it.
 * Whether the gun is in hand is recorded in the ShooterManager, reached through the
 * ShooterInputState, and not in this component. DrawWeapon and HideWeapon write that flag, restart
 * the timer and switch the models.
 */
#include "packages/character/DrawHideShooterWeapons.h"

#include "packages/character/CharacterMotor.h"
#include "packages/character/ShooterInputState.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

namespace varn {

VARN_REGISTER(DrawHideShooterWeapons, Component) {
    type.Field("drawWeaponOnAim", &DrawHideShooterWeapons::drawWeaponOnAim);
    type.Field("drawWeaponOnHipFire", &DrawHideShooterWeapons::drawWeaponOnHipFire);
    type.Field("drawWeaponOnShoot", &DrawHideShooterWeapons::drawWeaponOnShoot);
    type.Field("hideWeaponAfterSeconds", &DrawHideShooterWeapons::hideWeaponAfterSeconds);
    type.Field("weaponInHandModel", &DrawHideShooterWeapons::weaponInHandModel);
    type.Field("weaponHolsteredModel", &DrawHideShooterWeapons::weaponHolsteredModel);
    type.Operation("Draw", &DrawHideShooterWeapons::Draw);
    type.Operation("Hide", &DrawHideShooterWeapons::Hide);
}

ShooterInputState* DrawHideShooterWeapons::ShooterInput() const {
    return Object().GetComponent<ShooterInputState>();
}

ThirdPersonInput* DrawHideShooterWeapons::BasicInput() const {
    return Object().GetComponent<ThirdPersonInput>();
}

ShooterManager* DrawHideShooterWeapons::Manager() const {
    const ShooterInputState* input = ShooterInput();
    return input != nullptr ? input->shooterManager.Get() : nullptr;
}

bool DrawHideShooterWeapons::DrawShooterWeaponImmediateConditions() {
    ShooterInputState* input = ShooterInput();
    ShooterManager* manager = Manager();
    const ThirdPersonInput* basic = BasicInput();
    if (input == nullptr || manager == nullptr || basic == nullptr) return false;
    const CharacterMotor* controller = basic->Controller();
    // A character without a controller can still draw; only a controller in a custom action
    // forbids it. The test for a gun already in hand keeps later presses from drawing again, so
    // that Update goes on to the idle timer.
    if ((controller != nullptr && controller->customAction) || !manager->HasWeapon() || basic->lockInput ||
        manager->isWeaponInHand)
        return false;
    const bool shotPressed = input->shotInput.GetButtonDown();
    // A shot press can draw in two ways: as hip fire, which the manager must allow, or through
    // drawWeaponOnShoot, which ignores allowHipFire. With the default settings and hip fire not
    // allowed, only an aim press draws the gun.
    return (input->aimInput.GetButtonDown() && drawWeaponOnAim) ||
           (manager->allowHipFire && shotPressed && drawWeaponOnHipFire) || (shotPressed && drawWeaponOnShoot);
}

void DrawHideShooterWeapons::Update() {
    if (DrawShooterWeaponImmediateConditions()) {
        DrawWeapon(true);
        return;
    }
    ShooterManager* manager = Manager();
    const ShooterInputState* input = ShooterInput();
    if (manager == nullptr || input == nullptr || !manager->isWeaponInHand) {
        // Held at zero while the gun is away, so a gun put in hand by other code still gets the
        // full wait.
        idleTimer = 0.0f;
        return;
    }
    // The manager's flag can be set without DrawWeapon, so the models are matched to it on each of
    // these frames.
    ShowModels(true);
    if (input->isAiming || input->shotInput.GetButton() || manager->isReloading) {
        idleTimer = 0.0f;
        return;
    }
    idleTimer += Time::DeltaTime();
    if (hideWeaponAfterSeconds > 0.0f && idleTimer >= hideWeaponAfterSeconds) HideWeapon(false);
}

void DrawHideShooterWeapons::DrawWeapon(bool /*immediate*/) {
    idleTimer = 0.0f;
    // Without a manager there is no flag to set, but the models still switch.
    if (ShooterManager* manager = Manager()) manager->isWeaponInHand = true;
    ShowModels(true);
}

void DrawHideShooterWeapons::HideWeapon(bool /*immediate*/) {
    idleTimer = 0.0f;
    if (ShooterManager* manager = Manager()) manager->isWeaponInHand = false;
    ShowModels(false);
}

void DrawHideShooterWeapons::ShowModels(bool inHand) {
    if (SceneObject* model = weaponInHandModel.Get()) {
        if (model->ActiveSelf() != inHand) model->SetActive(inHand);
    }
    if (SceneObject* model = weaponHolsteredModel.Get()) {
        if (model->ActiveSelf() == inHand) model->SetActive(!inHand);
    }
}

}  // namespace varn
