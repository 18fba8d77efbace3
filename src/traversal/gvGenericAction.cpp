/*
 * Follows the nearest action volume and hands over to TriggerActionInput for the button check.
 */
#include "traversal/gvGenericAction.h"

#include "packages/character/TriggerGenericAction.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void gvGenericAction::CheckForTriggerAction() {
    // An empty list still goes on while a current action is set, so that a null nearest can clear
    // it.
    if ((actions.empty() && !currentTriggerAction) || lockTriggerEvents) return;
    TriggerGenericAction* nearest = GetNearestAction();
    if (!isPlayingAction && nearest != currentTriggerAction.Get()) {
        currentTriggerAction = nearest;
        if (nearest != nullptr) {
            nearest->onValidate.Invoke(Object());
            onEnterTriggerAction.Invoke(*nearest);
        }
    }
    TriggerActionInput();
}

VARN_REGISTER(gvGenericAction, GenericAction) {}

}  // namespace varn
