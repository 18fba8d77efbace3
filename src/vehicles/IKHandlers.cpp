/*
 * Places a figure's hands on target objects during the animator's IK pass. OnAnimatorIK finds the
 * animator, then either pins both hands or releases the right one; the helpers are shared with
 * derived classes, which can pin more goals.
 */
#include "vehicles/IKHandlers.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"

namespace varn {

Animator* IKHandlers::ActiveAnimator() const {
    // An assigned animator takes priority; the object's own is the fallback, and the result may be
    // null.
    if (Animator* chosen = animator.Get()) return chosen;
    return Object().GetComponent<Animator>();
}

void IKHandlers::Pin(Animator& animator, AvatarIKGoal goal, const ObjectRef& target) {
    const SceneObject* object = target.Get();
    // Without a target the goal is left untouched, weights included.
    if (object == nullptr) return;
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKRotationWeight(goal, 1.0f);
    // Read anew on each pass, so the hand follows a grip that moves or turns.
    animator.SetIKPosition(goal, object->GetTransform().Position());
    animator.SetIKRotation(goal, object->GetTransform().Rotation());
}

void IKHandlers::ReleaseRightHand(Animator& animator) {
    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
}

void IKHandlers::OnAnimatorIK(int /*layer*/) {
    Animator* figure = ActiveAnimator();
    if (figure == nullptr) return;
    if (!ikActive) {
        ReleaseRightHand(*figure);
        return;
    }
    Pin(*figure, AvatarIKGoal::RightHand, rightHand);
    Pin(*figure, AvatarIKGoal::LeftHand, leftHand);
}

VARN_REGISTER(IKHandlers, Component) {
    type.Field("ikActive", &IKHandlers::ikActive);
    type.Field("animator", &IKHandlers::animator);
    type.Field("rightHand", &IKHandlers::rightHand);
    type.Field("leftHand", &IKHandlers::leftHand);
}

}  // namespace varn
