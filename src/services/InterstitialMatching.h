#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;
class SceneObject;
class Slider;
class Text;

// The interstitial loading panel: a progress bar that fills in about 2.4 seconds (0.35 x
// Loading_Time per second) and then asks for an interstitial, resets itself and closes.
// Offline it closes at once; without an ad wrapper it fills about seven times faster.
class InterstitialMatching : public Component {
    VARN_COMPONENT(InterstitialMatching)

    static Ref<InterstitialMatching> ins;
    static constexpr float kDefaultLoadingTime = 1.2f;
    static constexpr float kFastLoadingTime = 9.0f;
    static constexpr float kFillRate = 0.35f;

    Ref<Slider> SliderBar;
    Ref<Text> loadingTxt;
    float Loading_Time = kDefaultLoadingTime;
    Ref<AdsManager> mediation;
    bool once = false;
    bool missionloading = false;

    void OnEnable() override;
    void LateUpdate() override;

    // "<size=150>37%</size>" for 0.37.
    static std::string PercentText(float value);
    // Builds an inactive panel (canvas, bar and text) under `parent`, named "InterstitialLoading".
    static InterstitialMatching& CreatePanel(SceneObject* parent);

private:
    float BarValue() const;
    void SetBar(float value);
    void Finish();

    float progress_ = 0.0f;
};

}  // namespace varn
