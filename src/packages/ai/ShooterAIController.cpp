/*
 * Finds a launcher at creation and, per attack, points it at a spot above the target's position
 * before firing it.
 */
#include "packages/ai/ShooterAIController.h"

#include "packages/weapons/WeaponLauncher.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace varn {

void ShooterAIController::OnCreate() {
    AIController::OnCreate();
    // A launcher already assigned is kept; the search through the children is only a fallback.
    if (!launcher) {
        if (auto* found = Object().GetComponentInChildren<WeaponLauncher>(true)) launcher = found;
    }
}

bool ShooterAIController::Attack(SceneObject& target) {
    WeaponLauncher* gun = launcher.Get();
    if (gun == nullptr) return false;
    gun->Owner = Object().Self();
    Transform& muzzle = gun->GetTransform();
    // With aimHeight 1.2, a target whose y is 3.0 is aimed at 4.2.
    muzzle.LookAt(target.GetTransform().Position() + Vec3{0.0f, aimHeight, 0.0f});
    return gun->Shoot();
}

VARN_REGISTER(ShooterAIController, AIController) {
    type.Field("launcher", &ShooterAIController::launcher);
    type.Field("aimHeight", &ShooterAIController::aimHeight);
}

}  // namespace varn
