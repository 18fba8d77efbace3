#pragma once

#include "packages/character/ThirdPersonControllerT.h"
#include "traversal/gvThirdPersonAnimator.h"

namespace varn {

class Transform;

// The hero's controller: the package's controller over the traversal layers, with two
// switches the abilities use. IgnoreFalling keeps the animator out of its falling states
// (the animator bool "IgnoreFalling"); LockGravity stops the hero dead and turns its gravity
// off (and ignores falling) until it is unlocked, which gives gravity back but not the speed.
class gvThirdPersonController : public ThirdPersonControllerT<gvThirdPersonAnimator> {
    VARN_COMPONENT(gvThirdPersonController)

    bool ignoreFalling = false;
    bool lockGravity = false;

    bool IgnoreFalling() const { return ignoreFalling; }
    void SetIgnoreFalling(bool value);
    bool LockGravity() const { return lockGravity; }
    void SetLockGravity(bool value);

    // ---- new virtual hooks ----
    virtual void EnableGravity() { SetLockGravity(false); }
    virtual void DisableGravity() { SetLockGravity(true); }

    // Declared for match-target actions but not available on this controller: calling it
    // reports an error and does nothing.
    void MatchTarget(Vec3 position, Quat rotation, float startTime, float endTime);

    // Both turns stay reachable: the package's (at once) and the traversal layer's.
    using gvThirdPersonMotor::RotateToDirection;
    void RotateToDirection(const Vec3& direction) override {
        ThirdPersonControllerT<gvThirdPersonAnimator>::RotateToDirection(direction);
    }
};

}  // namespace varn
