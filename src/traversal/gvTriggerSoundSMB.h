#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "traversal/SealedSMB.h"

namespace varn {

// Plays a random clip of its list at a random pitch when its state is entered, exited, or
// passes a point of its normalised time, from a sound object made once from the template at
// the character's position (not attached to it) and reused after. The normalised-time form
// fires once per state entry.
class gvTriggerSoundSMB : public SealedSMB {
public:
    enum class TriggerType { EnterState = 0, NormalizedTime = 1, ExitState = 2 };

    TriggerType triggerType = TriggerType::EnterState;
    float normalizedTime = 0.5f;
    PrefabRef audioSourceTemplate;
    std::vector<AudioClipRef> clipList;
    float randomPitchRange = 0.2f;
    ObjectRef audioSourceObject;
    bool hasTriggered = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer,
                      const AnimatorController& controller) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer,
                       const AnimatorController& controller) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer,
                     const AnimatorController& controller) override;

    virtual void PlayClip(Animator& animator);

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateUpdate;
};

}  // namespace varn
