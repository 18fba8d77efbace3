#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Chooses what the next rewarded advertisement grants: the caller writes the reward number
// here, then opens the rewarded-ad loading panel, which reads it when the ad pays out.
class Varn_GiftSet : public Component {
    VARN_COMPONENT(Varn_GiftSet)

    static Ref<Varn_GiftSet> ins;

    void OnEnable() override;

    // Writes the saved "RewardNo".
    void RewardPrefSet(int rewardno);
};

}  // namespace varn
