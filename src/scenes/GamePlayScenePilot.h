#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Seats a pilot copy in an aircraft while someone flies it (its flight controller enabled), so
// the hero is seen at the controls; a parked aircraft stands empty.
class GamePlayScenePilot : public Component {
    VARN_COMPONENT(GamePlayScenePilot)

    ObjectRef pilot;

    void LateUpdate() override;
};

}  // namespace varn
