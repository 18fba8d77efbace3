/*
 * Registers the generic action trigger with reflection, exposing its name, automatic start,
 * animation and placement settings; actionInput and the three events are not among the registered
 * fields.
 */
#include "packages/character/TriggerGenericAction.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(TriggerGenericAction, Component) {
    type.Field("actionName", &TriggerGenericAction::actionName);
    type.Field("autoAction", &TriggerGenericAction::autoAction);
    type.Field("playAnimation", &TriggerGenericAction::playAnimation);
    type.Field("animationDuration", &TriggerGenericAction::animationDuration);
    type.Field("matchTarget", &TriggerGenericAction::matchTarget);
}

}  // namespace varn
