/*
 * Replaces the base class's IK pass with one that pins feet as well as hands, reusing the
 * inherited animator lookup and pinning helper. A goal without a target is skipped, so a foot may
 * be left unassigned.
 */
#include "vehicles/IKHandlersBike.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"

namespace varn {

void IKHandlersBike::OnAnimatorIK(int /*layer*/) {
    Animator* figure = ActiveAnimator();
    if (figure == nullptr) return;
    if (!ikActive) {
        ReleaseRightHand(*figure);
        return;
    }
    Pin(*figure, AvatarIKGoal::RightHand, rightHand);
    Pin(*figure, AvatarIKGoal::LeftHand, leftHand);
    Pin(*figure, AvatarIKGoal::RightFoot, rightfoot);
    Pin(*figure, AvatarIKGoal::LeftFoot, leftfoot);
}

VARN_REGISTER(IKHandlersBike, IKHandlers) {
    type.Field("rightfoot", &IKHandlersBike::rightfoot);
    type.Field("leftfoot", &IKHandlersBike::leftfoot);
}

}  // namespace varn
