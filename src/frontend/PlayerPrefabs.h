#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Shows the rider model of the current hero form on a vehicle seat, and points the seat's
// rider IK at that model's animator.
class PlayerPrefabs : public Component {
    VARN_COMPONENT(PlayerPrefabs)

    std::vector<ObjectRef> player;

    void OnEnable() override;

private:
    void PointRiderIK(const ObjectRef& rider);
};

}  // namespace varn
