/*
 * Steps the registered animators in two passes, all clocks first and then all IK, so every IK pass
 * sees the poses of a fully advanced frame. Remove may be called from inside a pass; it then only
 * empties the slot, and Compact closes the gaps afterwards.
 */
#include "platform/animation/AnimationService.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"

namespace varn {

void AnimationService::Add(Animator& animator) {
    animators_.push_back(Ref<Animator>(animator));
}

void AnimationService::Remove(Animator& animator) {
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (animators_[i].Get() != &animator) continue;
        if (iterating_) {
            // Erasing here would shift later animators down one index, and the running loop would
            // skip one.
            animators_[i] = nullptr;
            holes_ = true;
        } else {
            animators_.erase(animators_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

std::size_t AnimationService::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return bool(a); }));
}

bool AnimationService::IsFrozen(const Animator& animator) const {
    return animator.updateMode == AnimatorUpdateMode::Normal && gameTimeStopped_;
}

void AnimationService::AfterUpdate(float deltaTime) {
    iterating_ = true;
    // Decided by the frame's own game time, once: a behaviour that changes the time scale
    // mid-step must not split the animators into some that stepped and some that did not.
    gameTimeStopped_ = !(deltaTime > 0.0f);
    // Fixed before both passes, so an animator added during the step runs in neither; indices also
    // stay valid if adding reallocates the vector.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].Get();
        if (animator == nullptr || !animator->IsActiveAndEnabled() || IsFrozen(*animator)) continue;
        float clock = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : deltaTime;
        animator->Advance(clock * animator->speed);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched and checked again, since the first pass may have removed or disabled it.
        Animator* animator = animators_[i].Get();
        if (animator == nullptr || !animator->IsActiveAndEnabled() || IsFrozen(*animator)) continue;
        animator->RunIKPass();
    }
    iterating_ = false;
    if (holes_) Compact();
}

void AnimationService::Compact() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    holes_ = false;
}

}  // namespace varn
