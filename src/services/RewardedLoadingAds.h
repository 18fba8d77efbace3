#pragma once

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;
class SceneObject;
class Slider;
class Text;

// The rewarded-ad loading panel: opening its object runs the rewarded-ad request of the saved
// "RewardNo" and closes the panel again in the same frame (its bar is not animated). With
// `Game` set the panel belongs to the open world and holds the world manager's ad-offer
// countdown while it is open.
class RewardedLoadingAds : public Component {
    VARN_COMPONENT(RewardedLoadingAds)

    static Ref<RewardedLoadingAds> ins;

    Ref<Slider> SliderBar;
    Ref<Text> loadingTxt;
    float Loading_Time = 1.2f;
    bool Game = false;
    Ref<AdsManager> mediation;
    int chkreward = 0;
    bool once = false;

    void OnEnable() override;
    void OnDisable() override;

    // Builds an inactive panel (canvas, bar and text) under `parent`, named "RewardedLoading".
    static RewardedLoadingAds& CreatePanel(SceneObject* parent, bool game);
};

}  // namespace varn
