/*
 * Gives the game static functions for ads and passes each call on to the AdMediationService of the
 * current Engine. No state is held here: the service is looked up again on each call. Without an
 * engine, commands are dropped, yes-or-no questions answer false, the configuration comes back
 * default-built and the event getters return null. The per-format functions differ mainly in the
 * AdFormat they pass, so interstitial, rewarded and app-open ads share Load, IsReady and Show,
 * while banners and rectangles share the ad view calls.
 */
#include "packages/ads/AdMediation.h"

#include "packages/ads/AdMediationService.h"
#include "platform/engine/Engine.h"

namespace varn {
namespace {

// Runs the call at once or not at all, and tells the caller nothing about which. Because nothing
// is stored for later, the lambdas below can capture their parameters by reference.
template <class F>
void WithService(F&& call) {
    if (AdMediationService* service = AdMediation::Service()) call(*service);
}

// A missing service and a service that answers no both give false, so the caller cannot tell them
// apart.
template <class F>
bool AskService(F&& question) {
    AdMediationService* service = AdMediation::Service();
    return service != nullptr && question(*service);
}

}  // namespace

// CurrentOrNull lets ad calls made while no engine exists end quietly. The pointer refers to a
// service obtained from that engine, so fetch it anew instead of keeping it.
AdMediationService* AdMediation::Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? &engine->Service<AdMediationService>() : nullptr;
}

void AdMediation::SetHasUserConsent(bool consent) {
    WithService([&](AdMediationService& s) { s.SetHasUserConsent(consent); });
}

// Null without an engine, so check the result before adding a listener.
AdEvent<SdkConfiguration>* AdMediation::OnSdkInitializedEvent() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->OnSdkInitialized() : nullptr;
}

void AdMediation::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers) {
    WithService([&](AdMediationService& s) { s.SetTestDeviceAdvertisingIdentifiers(identifiers); });
}

void AdMediation::SetSdkKey(const std::string& key) {
    WithService([&](AdMediationService& s) { s.SetSdkKey(key); });
}

void AdMediation::InitializeSdk() {
    WithService([](AdMediationService& s) { s.InitializeSdk(); });
}

bool AdMediation::IsInitialized() {
    // False also when there is no engine, not just before initialization.
    return AskService([](AdMediationService& s) { return s.IsInitialized(); });
}

SdkConfiguration AdMediation::GetSdkConfiguration() {
    AdMediationService* service = Service();
    // The fallback is a value-initialized configuration, which by itself does not show that the
    // service was absent.
    return service != nullptr ? service->GetSdkConfiguration() : SdkConfiguration{};
}

// ---- full-screen formats

void AdMediation::LoadInterstitial(const std::string& unit) {
    // Nothing is returned: the outcome is reported through OnAdLoaded or OnAdLoadFailed of
    // Interstitial(). A call dropped for lack of an engine reaches no service and so leads to
    // neither.
    WithService([&](AdMediationService& s) { s.Load(AdFormat::Interstitial, unit); });
}
bool AdMediation::IsInterstitialReady(const std::string& unit) {
    return AskService([&](AdMediationService& s) { return s.IsReady(AdFormat::Interstitial, unit); });
}
void AdMediation::ShowInterstitial(const std::string& unit) {
    // Readiness is not checked at this level; the request goes straight to the service. Callers
    // that want to choose another path first ask IsInterstitialReady.
    WithService([&](AdMediationService& s) { s.Show(AdFormat::Interstitial, unit); });
}
// The events are looked up by format alone, so one set serves all interstitial units. A listener
// that cares about one unit must compare the unit passed as its first argument.
AdFormatEvents* AdMediation::Interstitial() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->Events(AdFormat::Interstitial) : nullptr;
}

void AdMediation::LoadRewardedAd(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.Load(AdFormat::Rewarded, unit); });
}
bool AdMediation::IsRewardedAdReady(const std::string& unit) {
    return AskService([&](AdMediationService& s) { return s.IsReady(AdFormat::Rewarded, unit); });
}
void AdMediation::ShowRewardedAd(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.Show(AdFormat::Rewarded, unit); });
}
// Separate from the interstitial set: a listener added here hears the rewarded format only,
// including OnAdReceivedReward.
AdFormatEvents* AdMediation::Rewarded() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->Events(AdFormat::Rewarded) : nullptr;
}

void AdMediation::LoadAppOpenAd(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.Load(AdFormat::AppOpen, unit); });
}
bool AdMediation::IsAppOpenAdReady(const std::string& unit) {
    return AskService([&](AdMediationService& s) { return s.IsReady(AdFormat::AppOpen, unit); });
}
void AdMediation::ShowAppOpenAd(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.Show(AdFormat::AppOpen, unit); });
}
AdFormatEvents* AdMediation::AppOpen() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->Events(AdFormat::AppOpen) : nullptr;
}

// ---- banners

void AdMediation::CreateBanner(const std::string& unit, AdViewPosition position) {
    // The unit is tied to the Banner format and a starting position here; UpdateBannerPosition
    // moves it later without creating it again.
    WithService([&](AdMediationService& s) { s.CreateAdView(AdFormat::Banner, unit, position); });
}
void AdMediation::ShowBanner(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.ShowAdView(AdFormat::Banner, unit); });
}
void AdMediation::HideBanner(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.HideAdView(AdFormat::Banner, unit); });
}
void AdMediation::UpdateBannerPosition(const std::string& unit, AdViewPosition position) {
    WithService([&](AdMediationService& s) { s.MoveAdView(AdFormat::Banner, unit, position); });
}
void AdMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    // No format is passed, unlike in the calls around it: this setting and the background color
    // exist for banners only, and rectangles have no counterpart below.
    WithService([&](AdMediationService& s) { s.SetBannerExtraParameter(unit, key, value); });
}
void AdMediation::SetBannerBackgroundColor(const std::string& unit, const Color& color) {
    WithService([&](AdMediationService& s) { s.SetBannerBackgroundColor(unit, color); });
}
AdFormatEvents* AdMediation::Banner() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->Events(AdFormat::Banner) : nullptr;
}

// ---- medium rectangles

void AdMediation::CreateMRec(const std::string& unit, AdViewPosition position) {
    // Takes the same service path as a banner, with only the format changed, so a change to
    // CreateAdView affects both kinds.
    WithService([&](AdMediationService& s) { s.CreateAdView(AdFormat::MRec, unit, position); });
}
void AdMediation::ShowMRec(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.ShowAdView(AdFormat::MRec, unit); });
}
void AdMediation::HideMRec(const std::string& unit) {
    WithService([&](AdMediationService& s) { s.HideAdView(AdFormat::MRec, unit); });
}
void AdMediation::UpdateMRecPosition(const std::string& unit, AdViewPosition position) {
    WithService([&](AdMediationService& s) { s.MoveAdView(AdFormat::MRec, unit, position); });
}
// Rectangles have their own event set, so listeners added through Banner() do not hear them.
AdFormatEvents* AdMediation::MRec() {
    AdMediationService* service = Service();
    return service != nullptr ? &service->Events(AdFormat::MRec) : nullptr;
}

}  // namespace varn
