#pragma once

#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;
enum class AvatarIKGoal;

// Pins a seated figure's hands to the wheel or handlebar grips in the animator's IK pass.
// Switched off, it lets go of the right hand only (the left hand's weights stay as they were).
class IKHandlers : public Component, public AnimatorIKReceiver {
    VARN_COMPONENT(IKHandlers)

    bool ikActive = true;
    Ref<Animator> animator;
    ObjectRef rightHand;
    ObjectRef leftHand;

    void OnAnimatorIK(int layer) override;

protected:
    // Full weight on the goal, posed at the target's position and rotation.
    static void Pin(Animator& animator, AvatarIKGoal goal, const ObjectRef& target);
    static void ReleaseRightHand(Animator& animator);
    Animator* ActiveAnimator() const;
};

}  // namespace varn
