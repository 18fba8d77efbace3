#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Activates the chosen creature (saved "MyPlayer") among the level's player objects, each time
// it becomes active. The others are left as they are.
class PlayerEnabler : public Component {
    VARN_COMPONENT(PlayerEnabler)

    std::vector<ObjectRef> Player;

    void OnEnable() override;
};

}  // namespace varn
