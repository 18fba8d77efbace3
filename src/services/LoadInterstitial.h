#pragma once

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;

// Holds the ad wrapper of its own object; it does nothing else.
class LoadInterstitial : public Component {
    VARN_COMPONENT(LoadInterstitial)

    Ref<AdsManager> mediation;

    void OnCreate() override;
};

}  // namespace varn
