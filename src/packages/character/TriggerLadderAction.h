#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// A ladder's trigger volume (its object carries a trigger collider). A character whose
// LadderAction touches it may climb: matchTargetEnter is where it mounts (facing the
// point's forward), topExitPoint where it steps off at the top.
class TriggerLadderAction : public Component {
    VARN_COMPONENT(TriggerLadderAction)

    // The character mounts as soon as it touches the volume, without the enter input.
    bool autoAction = false;
    ObjectRef matchTargetEnter;
    ObjectRef topExitPoint;
};

}  // namespace varn
