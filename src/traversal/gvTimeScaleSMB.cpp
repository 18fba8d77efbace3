/*
 * Writes a fixed value to the global time scale when the configured moment of an animator state
 * arrives; the value stays until something else writes it.
 */
#include "traversal/gvTimeScaleSMB.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace varn {

void gvTimeScaleSMB::OnStateEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {
    hasTriggered = false;
    if (triggerType == TriggerType::EnterState) SetTimeScale();
}

void gvTimeScaleSMB::OnStateUpdate(Animator&, const AnimatorStateInfo& state, int, const AnimatorController&) {
    if (triggerType != TriggerType::NormalizedTime || hasTriggered) return;
    // The fraction of the current loop: 2.75 gives 0.75, which passes a threshold of 0.5.
    const float cycle = state.normalizedTime - std::floor(state.normalizedTime);
    if (cycle < normalizedTime) return;
    SetTimeScale();
    // Must follow SetTimeScale, which clears the flag; the other order would fire again on later
    // updates.
    hasTriggered = true;
}

void gvTimeScaleSMB::OnStateExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) {
    if (triggerType == TriggerType::ExitState) SetTimeScale();
}

void gvTimeScaleSMB::SetTimeScale() {
    Time::SetTimeScale(targetTimeScale);
    hasTriggered = false;
}

}  // namespace varn
