#pragma once

#include "packages/character/TriggerLadderAction.h"

namespace varn {

// A ladder the hero can mount at any height: unless its entry point is static, entering
// moves the entry point to the hero's height + enterMatchTargetYOffset (x and z kept).
class gvTriggerLadderAction : public TriggerLadderAction {
    VARN_COMPONENT(gvTriggerLadderAction)

    bool isStaticEnterMatchTarget = true;
    float enterMatchTargetYOffset = 0.1f;
};

}  // namespace varn
