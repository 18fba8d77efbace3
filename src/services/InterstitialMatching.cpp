/*
 * Shows a filling loading bar and then asks the ads wrapper for an interstitial. Enabling the
 * panel starts a run, or closes it at once when no ad could follow; LateUpdate advances the bar,
 * and Finish requests the ad, resets the panel for the next run and deactivates it.
 */
#include "services/InterstitialMatching.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "keys/PrefKeys.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/LoadingPanelLayout.h"

namespace varn {

Ref<InterstitialMatching> InterstitialMatching::ins;

VARN_REGISTER(InterstitialMatching, Component) {
    // Registering the class-level instance lets code find the live panel by type name.
    type.Instance(&InterstitialMatching::ins);
    type.Field("SliderBar", &InterstitialMatching::SliderBar);
    type.Field("loadingTxt", &InterstitialMatching::loadingTxt);
    type.Field("Loading_Time", &InterstitialMatching::Loading_Time);
    type.Field("mediation", &InterstitialMatching::mediation);
    type.Field("once", &InterstitialMatching::once);
    type.Field("missionloading", &InterstitialMatching::missionloading);
}

namespace {

// Rounds instead of truncating, since 0.29f times 100 is slightly under 29. The label can
// therefore read 100% early, at 0.996 for example, while the run ends only at 1.
long PercentOf(float value) {
    return std::lround(static_cast<double>(value) * 100.0);
}

// Writes the label into `out`, reusing its storage: the bar updates it every frame.
void WritePercentText(long percent, std::string& out) {
    // Room for the longest 64-bit number, 20 characters with its sign. to_chars adds no
    // terminator, so the end pointer bounds the append: 42 gives "<size=150>42%</size>".
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof(digits), percent);
    out.assign("<size=150>");
    out.append(digits, written.ptr);
    out.append("%</size>");
}

}  // namespace

std::string InterstitialMatching::PercentText(float value) {
    std::string text;
    WritePercentText(PercentOf(value), text);
    return text;
}

// A wired slider holds the real position; progress_ stands in when there is none.
float InterstitialMatching::BarValue() const {
    if (Slider* slider = SliderBar.Get()) return slider->Value();
    return progress_;
}

void InterstitialMatching::SetBar(float value) {
    // Clamping makes an overshooting step land on exactly 1, which LateUpdate tests for: 0.98 plus
    // 0.05 becomes 1.
    progress_ = std::clamp(value, 0.0f, 1.0f);
    if (Slider* slider = SliderBar.Get()) slider->SetValue(progress_);
}

void InterstitialMatching::OnEnable() {
    ins = Ref<InterstitialMatching>(this);
    // Done before the early exits, so normal speed returns even if the panel closes at once.
    Time::SetTimeScale(1.0f);
    mediation = AdsManager::instance;
    if (!Network::IsOnline()) {
        Object().SetActive(false);
        return;
    }
    // No ad would follow the bar (play is not at a break, or one showed a moment ago): the
    // player is not kept waiting under it.
    if (AdsManager* ads = mediation.Get(); ads != nullptr && !ads->FullScreenAllowedNow()) {
        Object().SetActive(false);
        return;
    }
    once = false;
    // Loading_Time multiplies the fill rate, so a larger value means a shorter wait.
    if (!mediation) Loading_Time = kFastLoadingTime;
}

void InterstitialMatching::LateUpdate() {
    if (once) return;
    SetBar(BarValue() + Time::DeltaTime() * kFillRate * Loading_Time);
    float value = BarValue();
    if (Text* text = loadingTxt.Get()) WritePercentText(PercentOf(value), text->text);
    if (value >= 1.0f) Finish();
}

void InterstitialMatching::Finish() {
    // Set first, so LateUpdate does nothing more until the next enable.
    once = true;
    AdsManager* wrapper = mediation.Get();
    // The panel closes whether or not an ad shows; without a loaded ad, ShowInterstitial only
    // starts a load.
    if (wrapper != nullptr && Network::IsOnline() && keys::Read(keys::RemoveAds) != 1) wrapper->ShowInterstitial();
    // OnEnable doesn't rewind the bar or restore the speed, so both are reset here.
    SetBar(0.0f);
    if (Text* text = loadingTxt.Get()) text->text = "0";
    Loading_Time = kDefaultLoadingTime;
    Object().SetActive(false);
}

InterstitialMatching& InterstitialMatching::CreatePanel(SceneObject* parent) {
    LoadingPanelLayout layout = LoadingPanelLayout::Build("InterstitialLoading", parent, 120, "<size=150>0%</size>");
    InterstitialMatching& matching = layout.panel->AddComponent<InterstitialMatching>();
    matching.SliderBar = Ref<Slider>(layout.bar);
    matching.loadingTxt = Ref<Text>(layout.label);
    return matching;
}

}  // namespace varn
