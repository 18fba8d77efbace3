/*
 * Registers the ladder trigger with reflection, exposing the automatic mounting flag and both the
 * entry and top exit points.
 */
#include "packages/character/TriggerLadderAction.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(TriggerLadderAction, Component) {
    type.Field("autoAction", &TriggerLadderAction::autoAction);
    type.Field("matchTargetEnter", &TriggerLadderAction::matchTargetEnter);
    type.Field("topExitPoint", &TriggerLadderAction::topExitPoint);
}

}  // namespace varn
