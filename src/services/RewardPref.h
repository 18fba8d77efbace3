#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Writes the saved "Reward" from an on-screen control.
class RewardPref : public Component {
    VARN_COMPONENT(RewardPref)

    void RewardPrefSet(int set);
};

}  // namespace varn
