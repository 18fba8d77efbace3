#pragma once

#include "packages/character/GenericAction.h"

namespace varn {

// The hero's generic actions: the nearest action volume becomes the current one when no
// action is playing, and is validated and announced once when it does.
class gvGenericAction : public GenericAction {
    VARN_COMPONENT(gvGenericAction)

    void CheckForTriggerAction() override;
};

}  // namespace varn
