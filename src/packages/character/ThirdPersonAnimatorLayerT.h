#pragma once

#include "packages/character/AnimatorStateTracker.h"
#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace varn {

// The animator layer of the chain: writes the motor's state into the animator every
// frame (only the parameters the animator has, so a partial controller is fine), plays
// the death, and listens to the animator's state tracker for tagged states.
//
// While disableAnimations is set nothing is written, so an ability that poses the
// character itself (a cross-fade to its own state) is not overridden.
template <class Base>
class ThirdPersonAnimatorLayerT : public Base {
public:
    using Params = CharacterAnimatorParameters;

    // The enable step: listens to the animator's state tracker again (the tracker is
    // rebuilt whenever the animator gets its controller).
    void OnEnable() override {
        Base::OnEnable();
        RegisterWithStateTracker();
    }

    // ---- virtual hooks ----
    // Writes the locomotion parameters; runs every frame from the controller layer.
    virtual void UpdateAnimator() {
        Animator* a = this->CharacterAnimator();
        if (a == nullptr || !a->IsActiveAndEnabled()) return;
        if (this->IsDead()) DeadAnimation();
        if (this->disableAnimations) return;
        const float smooth = this->CurrentMovementSpeed().animationSmooth;
        const float dt = Time::DeltaTime();
        SetBoolIfPresent(*a, Params::IsGrounded, this->isGrounded);
        SetBoolIfPresent(*a, Params::IsCrouching, this->isCrouching);
        SetBoolIfPresent(*a, Params::IsStrafing, this->isStrafing);
        SetBoolIfPresent(*a, Params::IsSprinting, this->isSprinting);
        SetBoolIfPresent(*a, Params::IsSliding, this->isSliding);
        SetBoolIfPresent(*a, Params::IsRolling, this->isRolling);
        SetBoolIfPresent(*a, Params::IsRagdolled, this->isRagdolled);
        SetFloatIfPresent(*a, Params::GroundDistance, this->groundDistance);
        SetFloatIfPresent(*a, Params::GroundAngle, this->groundAngle);
        SetFloatIfPresent(*a, Params::VerticalVelocity, this->verticalVelocity);
        const float moving = this->lockMovement ? 0.0f : 1.0f;
        DampFloatIfPresent(*a, Params::InputHorizontal, this->isStrafing ? this->input.x * moving : 0.0f, smooth, dt);
        DampFloatIfPresent(*a, Params::InputVertical,
                           this->isStrafing ? this->input.z * moving : this->inputMagnitude * moving, smooth, dt);
        DampFloatIfPresent(*a, Params::InputMagnitude, this->inputMagnitude * moving, smooth, dt);
    }
    // Puts the input-driven parameters back to rest: no input, standing, grounded.
    void ResetInputAnimatorParameters() override {
        Animator* a = this->CharacterAnimator();
        if (a == nullptr) return;
        SetBoolIfPresent(*a, Params::IsSprinting, false);
        SetBoolIfPresent(*a, Params::IsSliding, false);
        SetBoolIfPresent(*a, Params::IsCrouching, false);
        SetBoolIfPresent(*a, Params::IsGrounded, true);
        SetFloatIfPresent(*a, Params::GroundDistance, 0.0f);
        SetFloatIfPresent(*a, Params::InputHorizontal, 0.0f);
        SetFloatIfPresent(*a, Params::InputVertical, 0.0f);
        SetFloatIfPresent(*a, Params::InputMagnitude, 0.0f);
    }
    // The death: the animator's "IsDead" goes on and the character stops taking input.
    virtual void DeadAnimation() {
        Animator* a = this->CharacterAnimator();
        if (a != nullptr) SetBoolIfPresent(*a, Params::IsDead, true);
        this->input = Vec3::Zero();
        this->moveDirection = Vec3::Zero();
        this->inputMagnitude = 0.0f;
        this->isSprinting = false;
    }
    // A tagged animator state started (entered true) or stopped.
    virtual void OnAnimatorStateTag(int /*tagHash*/, bool /*entered*/) {}

    AnimatorStateTracker* StateTracker() const {
        Animator* a = this->CharacterAnimator();
        return a != nullptr ? a->template GetBehaviour<AnimatorStateTracker>() : nullptr;
    }
    bool IsAnimatorTag(std::string_view tag) const {
        const AnimatorStateTracker* tracker = StateTracker();
        return tracker != nullptr && tracker->HasTag(AnimatorHash(tag));
    }

protected:
    void RegisterWithStateTracker() {
        AnimatorStateTracker* tracker = StateTracker();
        if (tracker == nullptr) return;
        tracker->onTagChanged.RemoveListeners(this);
        const Ref<ThirdPersonAnimatorLayerT> self(this);
        tracker->onTagChanged.AddListener(
            [self](int tag, bool entered) {
                if (ThirdPersonAnimatorLayerT* layer = self.Get()) layer->OnAnimatorStateTag(tag, entered);
            },
            this);
    }

    static void SetBoolIfPresent(Animator& a, int id, bool value) {
        if (a.HasParameter(id)) a.SetBool(id, value);
    }
    static void SetFloatIfPresent(Animator& a, int id, float value) {
        if (a.HasParameter(id)) a.SetFloat(id, value);
    }
    static void DampFloatIfPresent(Animator& a, int id, float value, float dampTime, float dt) {
        if (a.HasParameter(id)) a.SetFloat(id, value, dampTime, dt);
    }
};

}  // namespace varn
