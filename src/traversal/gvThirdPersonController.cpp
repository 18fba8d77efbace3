/*
 * Keeps two switches in step with the engine: each setter stores its flag, then writes it to the
 * animator or the body. The gravity lock drives the falling switch as well, so the two are not
 * independent.
 */
#include "traversal/gvThirdPersonController.h"

#include "packages/character/CharacterReflection.h"
#include "platform/engine/Log.h"
#include "traversal/gvAnimatorParameters.h"

namespace varn {

void gvThirdPersonController::SetIgnoreFalling(bool value) {
    ignoreFalling = value;
    Animator* a = CharacterAnimator();
    // The flag is already stored, so it holds even when no animator or parameter can receive it.
    if (a != nullptr && a->HasParameter(gvAnimatorParameters::IgnoreFalling))
        a->SetBool(gvAnimatorParameters::IgnoreFalling, value);
}

void gvThirdPersonController::SetLockGravity(bool value) {
    lockGravity = value;
    if (Rigidbody* rb = Body()) {
        rb->useGravity = !value;
        if (value) rb->velocity = Vec3::Zero();
    }
    // Unlocking passes false, which also ends an ignoreFalling that was switched on separately
    // before the lock.
    SetIgnoreFalling(value);
}

void gvThirdPersonController::MatchTarget(Vec3, Quat, float, float) {
    Log::Error("gvThirdPersonController on '" + Object().Name() + "': MatchTarget is not available");
}

VARN_REGISTER(gvThirdPersonController, gvThirdPersonAnimator) {
    DeclareControllerFields(type);
    type.Property("ignoreFalling", &gvThirdPersonController::IgnoreFalling, &gvThirdPersonController::SetIgnoreFalling);
    type.Property("lockGravity", &gvThirdPersonController::LockGravity, &gvThirdPersonController::SetLockGravity);
    type.Operation("EnableGravity", &gvThirdPersonController::EnableGravity);
    type.Operation("DisableGravity", &gvThirdPersonController::DisableGravity);
}

}  // namespace varn
