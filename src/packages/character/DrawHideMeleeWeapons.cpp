/*
 * Keeps isWeaponDrawn in step with the character's melee input and shows the in-hand or the
 * sheathed model to match. Update polls the MeleeInputState on the same object: attacking or
 * blocking draws the weapon, and enough idle time sheathes it. DrawWeapons and HideWeapons both
 * end in ShowModels, so flag, timer and models change together.
 */
#include "packages/character/DrawHideMeleeWeapons.h"

#include "packages/character/MeleeInputState.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

namespace varn {

VARN_REGISTER(DrawHideMeleeWeapons, Component) {
    type.Field("weaponInHandModel", &DrawHideMeleeWeapons::weaponInHandModel);
    type.Field("weaponSheathedModel", &DrawHideMeleeWeapons::weaponSheathedModel);
    type.Field("hideWeaponAfterSeconds", &DrawHideMeleeWeapons::hideWeaponAfterSeconds);
    type.Field("isWeaponDrawn", &DrawHideMeleeWeapons::isWeaponDrawn);
    type.Operation("DrawWeapons", &DrawHideMeleeWeapons::DrawWeapons);
    type.Operation("HideWeapons", &DrawHideMeleeWeapons::HideWeapons);
}

MeleeInputState* DrawHideMeleeWeapons::MeleeInput() const {
    return Object().GetComponent<MeleeInputState>();
}

void DrawHideMeleeWeapons::OnStart() {
    ShowModels();
}

void DrawHideMeleeWeapons::Update() {
    const MeleeInputState* input = MeleeInput();
    if (input == nullptr) return;
    if (input->isAttacking || input->isBlocking) {
        if (!isWeaponDrawn) DrawWeapons();
        // Restarting on each frame of an attack or block makes the wait count from the last such
        // frame: with 5 seconds, a block that ends at second 12 sheathes the weapon at about
        // second 17.
        idleTimer = 0.0f;
        return;
    }
    if (!isWeaponDrawn) return;
    idleTimer += Time::DeltaTime();
    if (hideWeaponAfterSeconds > 0.0f && idleTimer >= hideWeaponAfterSeconds) HideWeapons();
}

void DrawHideMeleeWeapons::DrawWeapons() {
    isWeaponDrawn = true;
    idleTimer = 0.0f;
    ShowModels();
}

void DrawHideMeleeWeapons::HideWeapons() {
    isWeaponDrawn = false;
    idleTimer = 0.0f;
    ShowModels();
}

void DrawHideMeleeWeapons::ShowModels() {
    if (SceneObject* model = weaponInHandModel.Get()) {
        // Either model may be absent, and SetActive is called only when the state really changes.
        if (model->ActiveSelf() != isWeaponDrawn) model->SetActive(isWeaponDrawn);
    }
    if (SceneObject* model = weaponSheathedModel.Get()) {
        if (model->ActiveSelf() == isWeaponDrawn) model->SetActive(!isWeaponDrawn);
    }
}

}  // namespace varn
