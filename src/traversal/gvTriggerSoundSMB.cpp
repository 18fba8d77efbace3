/*
 * Turns animator state callbacks into one-shot sounds: each callback checks the configured
 * trigger, and PlayClip creates the sound object on first need, then picks the clip and pitch.
 */
#include "traversal/gvTriggerSoundSMB.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace varn {

void gvTriggerSoundSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int, const AnimatorController&) {
    hasTriggered = false;
    if (triggerType == TriggerType::EnterState) PlayClip(animator);
}

void gvTriggerSoundSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int,
                                      const AnimatorController&) {
    if (triggerType != TriggerType::NormalizedTime || hasTriggered) return;
    const float cycle = state.normalizedTime - std::floor(state.normalizedTime);
    if (cycle < normalizedTime) return;
    PlayClip(animator);
    // Set after PlayClip, because a successful play clears the flag; set before it, the sound
    // would repeat on each later update of the loop.
    hasTriggered = true;
}

void gvTriggerSoundSMB::OnStateExit(Animator& animator, const AnimatorStateInfo&, int, const AnimatorController&) {
    if (triggerType == TriggerType::ExitState) PlayClip(animator);
}

void gvTriggerSoundSMB::PlayClip(Animator& animator) {
    if (!audioSourceTemplate || clipList.empty()) return;
    // Also true when the earlier object is gone, so a replacement is made at the character's
    // current position.
    if (audioSourceObject.Get() == nullptr) {
        SceneObject& made = animator.Object().OwnerEngine().Instantiate(
            *audioSourceTemplate, animator.GetTransform().Position(), Quat::Identity());
        audioSourceObject = made.Self();
    }
    if (auto* source = audioSourceObject->GetComponent<AudioSource>()) {
        // Relies on the integer range leaving out its upper bound: three clips give 0, 1 or 2.
        const int index = Random::Range(0, static_cast<int>(clipList.size()));
        // With the default range of 0.2 the pitch falls between 0.8 and 1.2.
        source->pitch = Random::Range(1.0f - randomPitchRange, 1.0f + randomPitchRange);
        source->PlayOneShot(clipList[static_cast<std::size_t>(index)]);
    }
    hasTriggered = false;
}

}  // namespace varn
