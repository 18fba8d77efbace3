/*
 * Exposes the ladder's two entry settings to reflection by name, on top of what its base
 * TriggerLadderAction registers.
 */
#include "traversal/gvTriggerLadderAction.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(gvTriggerLadderAction, TriggerLadderAction) {
    type.Field("isStaticEnterMatchTarget", &gvTriggerLadderAction::isStaticEnterMatchTarget);
    type.Field("enterMatchTargetYOffset", &gvTriggerLadderAction::enterMatchTargetYOffset);
}

}  // namespace varn
