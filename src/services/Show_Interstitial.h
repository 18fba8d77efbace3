#pragma once

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;

// Asks for an interstitial when its object closes, or on a button.
class Show_Interstitial : public Component {
    VARN_COMPONENT(Show_Interstitial)

    Ref<AdsManager> mediation;

    void OnCreate() override;
    void OnDisable() override;
    void ShowInterStitial();
};

}  // namespace varn
