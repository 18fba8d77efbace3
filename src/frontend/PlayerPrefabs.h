#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Shows the rider model of the current hero form on a vehicle seat.
class PlayerPrefabs : public Component {
    VARN_COMPONENT(PlayerPrefabs)

    std::vector<ObjectRef> player;

    void OnEnable() override;
};

}  // namespace varn
