/*
 * Keeps one ad wrapper alive through the run, fills it from ServicesConfig and starts mediation,
 * attribution and event analytics. OnCreate settles which object is the instance and applies the
 * configuration; OnStart then starts the mediation at once and the attribution two seconds later.
 * The ad slots are set up only when the mediation reports that it is initialised, which leads to
 * OnSdkInitialized. The tracking methods pass ad clicks, impressions and panel events on to the
 * attribution and analytics services. Stored preferences decide the consent that is passed on and
 * whether the unasked-for ads are set up.
 */
#include "services/AdsManager.h"

#include <string>

#include "keys/PrefKeys.h"
#include "packages/ads/AdMediation.h"
#include "packages/ads/AdMediationService.h"
#include "packages/analytics/Attribution.h"
#include "packages/analytics/EventAnalytics.h"
#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "services/AdsConsentFirstController.h"
#include "services/ServicesConfig.h"

namespace varn {

Ref<AdsManager> AdsManager::instance;
// These starting values are the same ones ResetClassState restores, so a change to one belongs in
// both places.
AdsManager::RewardUserDelegate AdsManager::NotifyReward;
bool AdsManager::RewardedinterReward = false;
bool AdsManager::interReward = false;
bool AdsManager::firstOpen = true;
bool AdsManager::OppenApp_Not_Shown = false;
double AdsManager::TimeForAppOpenAds = 0.0;

// The instance reference is left out, since TakeOverAsInstance sets it just before calling this.
// Clearing NotifyReward keeps a reward callback from an earlier run from being called in the new
// one.
void AdsManager::ResetClassState() {
    NotifyReward = nullptr;
    RewardedinterReward = false;
    interReward = false;
    firstOpen = true;
    OppenApp_Not_Shown = false;
    TimeForAppOpenAds = 0.0;
}

// SdkKey and AppKey are left out on purpose: registered fields can be read from scenarios and
// the debug console, and the keys must not be shown anywhere.
VARN_REGISTER(AdsManager, Component) {
    type.Instance(&AdsManager::instance);
    type.Field("isTestMode", &AdsManager::isTestMode);
    type.Field("isShowBanner", &AdsManager::isShowBanner);
    type.Field("isShowBanner2", &AdsManager::isShowBanner2);
    type.Field("_BannerPosition", &AdsManager::_BannerPosition);
    type.Field("_BannerPosition2", &AdsManager::_BannerPosition2);
    type.Field("_MRecPosition", &AdsManager::_MRecPosition);
    type.Field("BannerId", &AdsManager::BannerId);
    type.Field("BannerId2", &AdsManager::BannerId2);
    type.Field("MRecId", &AdsManager::MRecId);
    type.Field("InterstitialId", &AdsManager::InterstitialId);
    type.Field("RewardedinterstitialId", &AdsManager::RewardedinterstitialId);
    type.Field("RewardedId", &AdsManager::RewardedId);
    type.Field("AppOpenId", &AdsManager::AppOpenId);
    type.Field("isBannerShowing", &AdsManager::isBannerShowing);
    type.Field("isBannerShowing2", &AdsManager::isBannerShowing2);
    type.Field("isMRecShowing", &AdsManager::isMRecShowing);
    type.Field("interstitialRetryAttempt", &AdsManager::interstitialRetryAttempt);
    type.Field("RewardedinterstitialRetryAttempt", &AdsManager::RewardedinterstitialRetryAttempt);
    type.Field("rewardedRetryAttempt", &AdsManager::rewardedRetryAttempt);
    type.Field("dependencyStatus", &AdsManager::dependencyStatus);
    type.Property("serviceOn", &AdsManager::IsServiceOn);
    type.Property("interstitialReady", &AdsManager::IsInterstitialAdReady);
    type.Property("rewardedInterstitialReady", &AdsManager::IsRewardedInterstitialAdReady);
    type.Operation("ShowInterstitial", &AdsManager::ShowInterstitial);
    type.Operation("LoadInterstitialAds", &AdsManager::LoadInterstitialAds);
    type.Operation("LoadRewardedInterstitial", &AdsManager::LoadRewardedInterstitial);
    type.Operation("InitializeRewardedAds", &AdsManager::InitializeRewardedAds);
    type.Operation("LoadRewardedVideo", &AdsManager::LoadRewardedVideo);
    type.Operation("InitializeSmallBanner", &AdsManager::InitializeSmallBanner);
    type.Operation("LoadSmallBanner", &AdsManager::LoadSmallBanner);
    type.Operation("ShowSmallBanner", &AdsManager::ShowSmallBanner);
    type.Operation("HideSmallBanner", &AdsManager::HideSmallBanner);
    type.Operation("InitializeSmallBanner2", &AdsManager::InitializeSmallBanner2);
    type.Operation("LoadSmallBanner2", &AdsManager::LoadSmallBanner2);
    type.Operation("ShowSmallBanner2", &AdsManager::ShowSmallBanner2);
    type.Operation("HideSmallBanner2", &AdsManager::HideSmallBanner2);
    type.Operation("InitializeMediumBanner", &AdsManager::InitializeMediumBanner);
    type.Operation("LoadMediumBanner", &AdsManager::LoadMediumBanner);
    type.Operation("ShowMediumBanner", &AdsManager::ShowMediumBanner);
    type.Operation("HideMediumBanner", &AdsManager::HideMediumBanner);
    type.Operation("InitializeAppOppen", &AdsManager::InitializeAppOppen);
    type.Operation("LoadAppOpen", &AdsManager::LoadAppOpen);
    type.Operation("ShowAppOpen", &AdsManager::ShowAppOpen);
    type.Operation("OnPanelOpened", &AdsManager::OnPanelOpened);
    type.Operation("OnPanelClosed", &AdsManager::OnPanelClosed);
    type.Operation("LogEvent", &AdsManager::LogEvent);
    type.Operation("InitializeMediation", &AdsManager::InitializeMediation);
    // OnStart also reaches this one by its name, through Invoke, as OnSdkInitialized does with
    // InitializeSmallBanner2; a rename has to change those strings too.
    type.Operation("InitializeAttribution", &AdsManager::InitializeAttribution);
}

// ---------------------------------------------------------------- lifecycle

void AdsManager::OnCreate() {
    // A second wrapper removes its own object and leaves the first one in place. Returning here
    // also skips the class-state reset, which would wipe the flags and callback of the wrapper in
    // use. The duplicate_ mark then turns OnStart and OnDestroy into no-ops for this object.
    if (instance && instance.Get() != this) {
        duplicate_ = true;
        Engine::Current().Destroy(Object());
        return;
    }
    TakeOverAsInstance();
}

void AdsManager::TakeOverAsInstance() {
    instance = Ref<AdsManager>(this);
    // The object has to outlive scene loads, because the consent screen and the scenes after it
    // reach the same wrapper through instance.
    Engine::Current().MarkPersistent(Object());
    // The class-level state starts over with the one wrapper of a run, as with a new engine.
    ResetClassState();
    ApplyConfiguration();
}

void AdsManager::ApplyConfiguration() {
    const ServicesConfig& config = ServicesConfig::Current();
    // Read before the check on the ads switch, so attribution can run with ads turned off. An
    // empty key is what later tells InitializeAttribution to skip it.
    AppKey = config.attribution.on ? config.attribution.appKey : std::string();
    serviceOn_ = config.ads.on;
    // With ads off, the unit ids and the pacing keep the values they had, and InitializeMediation
    // returns early on the same flag.
    if (!serviceOn_) return;
    const ServicesConfig::Ads& ads = config.ads;
    SdkKey = ads.sdkKey;
    isTestMode = ads.testMode;
    TestDevices = ads.testDevices;
    BannerId = ads.bannerId;
    BannerId2 = ads.banner2Id;
    MRecId = ads.mrecId;
    InterstitialId = ads.interstitialId;
    RewardedinterstitialId = ads.rewardedInterstitialId;
    RewardedId = ads.rewardedId;
    AppOpenId = ads.appOpenId;
    pacing_.Configure(ads.fullScreenSeconds, ads.offerSeconds);
    if (const AdMediationService* sdk = AdMediation::Service()) {
        // An override from the mediation service replaces only the gap between full-screen ads.
        // With an override of 30 and an offer gap of 300, the pacing ends up at 30 and 300.
        if (const std::optional<double> cap = sdk->FullScreenCapOverride()) pacing_.Configure(*cap, ads.offerSeconds);
    }
    if (AdMediationService* sdk = AdMediation::Service()) {
        // The rewarded slots are what the player asks for: the network's frequency cap
        // leaves them alone.
        AdNetworkSettings network = ads.network;
        // The ids are added to a local copy, so applying the configuration again does not pile
        // them up in the shared settings.
        network.uncappedUnits.push_back(RewardedinterstitialId);
        network.uncappedUnits.push_back(RewardedId);
        sdk->Configure(network);
    }
}

void AdsManager::OnStart() {
    // A duplicate may still get its start call after asking to be destroyed; it must not
    // initialise the services a second time.
    if (duplicate_) return;
    Application::SetTargetFrameRate(60);
    OppenApp_Not_Shown = false;
    interReward = false;
    InitializeMediation();
    // The attribution start reads the player's geography from the mediation's configuration, so it
    // runs after the mediation has been started. The delay does not guarantee an answer by then,
    // which is why an Unknown geography is handled there.
    Invoke("InitializeAttribution", 2.0f);
}

void AdsManager::OnDestroy() {
    // An id of 0 means no listener was added, as when ads are off, so there is nothing to take
    // back.
    if (duplicate_ || sdkListener_ == 0) return;
    if (auto* initialised = AdMediation::OnSdkInitializedEvent()) initialised->Remove(sdkListener_);
}

bool AdsManager::AdsDisabled() {
    // Only the stored value 1 turns ads off; any other value leaves them on.
    return keys::Read(keys::RemoveAds) == 1;
}

bool AdsManager::Online() {
    return Network::IsOnline();
}

// The wait doubles with each attempt, from 1 second up to a ceiling of 64. Attempt 3 gives 8
// seconds, attempt 10 is held at exponent 6 and gives 64, and a negative attempt counts as 0 and
// gives 1. The ceiling also keeps the shift far from overflowing.
float AdsManager::RetryDelaySeconds(int attempt) {
    constexpr int kLongestExponent = 6;
    int exponent = attempt < 0 ? 0 : (attempt > kLongestExponent ? kLongestExponent : attempt);
    return static_cast<float>(1 << exponent);
}

// ---------------------------------------------------------------- start-up

void AdsManager::InitializeMediation() {
    // Consent, listener, test devices and key are all handed over before InitializeSdk at the end.
    // Keep that order: a listener added later could miss the event, and the SDK would start
    // without the player's answer.
    if (!serviceOn_) return;
    // What the player answered on the consent panel (not asked yet: no consent).
    AdMediation::SetHasUserConsent(keys::Read(keys::AdConsentGiven) == 1);
    // The check on sdkListener_ keeps a second call, which the registered operation allows, from
    // adding the listener twice and setting up every slot twice.
    if (auto* initialised = AdMediation::OnSdkInitializedEvent(); initialised != nullptr && sdkListener_ == 0) {
        Ref<AdsManager> self(this);
        // The callback holds a Ref and looks it up when it runs, so an event that arrives after
        // the wrapper is gone does nothing.
        sdkListener_ = initialised->Add([self](const SdkConfiguration&) {
            if (AdsManager* manager = self.Get()) manager->OnSdkInitialized();
        });
    }
    // Test devices are passed on only in test mode, even when the configuration lists some.
    if (isTestMode && !TestDevices.empty()) AdMediation::SetTestDeviceAdvertisingIdentifiers(TestDevices);
    AdMediation::SetSdkKey(SdkKey);
    AdMediation::InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    // When the device is offline at this moment, this callback sets up no slot at all.
    if (!Online()) return;
    if (!AdsDisabled()) {
        InitializeAppOppen();
        InitializeSmallBanner();
        // The second banner starts two seconds after the first instead of together with it.
        Invoke("InitializeSmallBanner2", 2.0f);
        InitializeMediumBanner();
        LoadInterstitialAds();
    }
    // Stands outside the RemoveAds check: a player who paid to remove ads can still choose to
    // watch one for a reward.
    LoadRewardedInterstitial();
}

// The log line about the consent form says what the screen shows: the consent panel is up
// until the player has answered it, whatever the geography.
const char* AdsManager::ConsentFormWord() {
    return AdsConsentFirstController::AwaitingAnswer() ? "Show" : "Hide";
}

void AdsManager::InitializeAttribution() {
    // An empty key skips only the attribution part; the event analytics at the end start either
    // way.
    if (!AppKey.empty()) {
        Attribution::PreInitialize(AppKey);
        // The geography is read from the SDK at this moment and not kept, so one that becomes
        // known later does not change how attribution was started.
        switch (AdMediation::GetSdkConfiguration().consentFlowUserGeography) {
            case ConsentFlowUserGeography::Unknown:
            case ConsentFlowUserGeography::Other: {
                Attribution::Initialize({AppKey, /*debugMode=*/false, /*logging=*/true, /*gdprArea=*/false});
                // A player outside the consent area is the normal case, not an error; only a
                // geography the SDK could not tell is worth a warning.
                const std::string line =
                    std::string("This is not an EU User  ---- ") + ConsentFormWord() + " Consent Form";
                // Unknown and Other start attribution in the same way and differ only in the level
                // of the log line.
                if (AdMediation::GetSdkConfiguration().consentFlowUserGeography == ConsentFlowUserGeography::Unknown) {
                    Log::Warning(line);
                } else {
                    Log::Info(line);
                }
                break;
            }
            case ConsentFlowUserGeography::Gdpr:
                Attribution::Initialize({AppKey, /*debugMode=*/true, /*logging=*/true, /*gdprArea=*/true});
                Attribution::SetGdprArea(true);
                Log::Info(std::string("This is an EU User ---- ") + ConsentFormWord() + " Consent Form");
                break;
        }
    }
    StartEventAnalytics();
}

// The dependency check answers through a callback, possibly after the wrapper is gone, hence the
// Ref and the null check. The stored status is what opens LogEvent. The result of DefaultInstance
// is not used; the call is made for its effect, and only once the dependencies are available.
void AdsManager::StartEventAnalytics() {
    Ref<AdsManager> self(this);
    EventAnalytics::CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        AdsManager* manager = self.Get();
        if (manager == nullptr) return;
        manager->dependencyStatus = status;
        if (status == DependencyStatus::Available) EventAnalytics::DefaultInstance();
    });
}

// ---------------------------------------------------------------- tracking

void AdsManager::TrackAdClick(const std::string& adUnitId, const AdInfo* adInfo, int adtype,
                              const std::string& /*AdName*/) {
    // A click without ad details or without a unit id is dropped, as it could not be tied to an
    // ad.
    if (adInfo == nullptr || adUnitId.empty()) return;
    AttributionClick click;
    click.adPlatform = adInfo->networkName;
    click.adType = adtype;
    click.adId = adUnitId;
    click.mediationPlatform = "Max";
    click.checkId = "123";
    Attribution::TrackAdClick(click);
}

void AdsManager::TrackAdImpression(const std::string& adUnitId, const AdInfo* adInfo, int adtype,
                                   const std::string& /*AdName*/) {
    // Only missing ad details stop the report here, since the network name and the revenue are
    // read from them.
    if (adInfo == nullptr) return;
    AttributionImpression impression;
    impression.adPlatform = adInfo->networkName;
    impression.mediationPlatform = "Max";
    impression.adId = adUnitId;
    impression.adType = adtype;
    impression.ecpm = adInfo->revenue;
    impression.currencyType = "USD";
    impression.rendered = true;
    Attribution::TrackAdImpression(impression);
    // The same impression goes to the event analytics as well, with the same unit id and revenue
    // as in the attribution report.
    EventAnalytics::LogEvent("ad_impression", {
                                                  {"ad_platform", std::string("AppLovin")},
                                                  {"ad_source", adInfo->networkName},
                                                  {"ad_unit_name", adUnitId},
                                                  {"ad_format", adInfo->adFormat},
                                                  {"value", adInfo->revenue},
                                                  {"currency", std::string("USD")},
                                              });
}

void AdsManager::OnPanelOpened(const std::string& panelName) {
    // A panel opened while offline is not kept for later, so the opened and closed counts can
    // differ when the connection changes in between.
    if (Online()) Attribution::TrackEvent("panel_interaction", {{"panel_name", panelName}, {"action", "opened"}});
}

void AdsManager::OnPanelClosed(const std::string& panelName) {
    if (Online()) Attribution::TrackEvent("panel_interaction", {{"panel_name", panelName}, {"action", "closed"}});
}

void AdsManager::LogEvent(const std::string& name) {
    // Events logged before the dependency check has answered, or after it has failed, are dropped
    // and not queued.
    if (dependencyStatus == DependencyStatus::Available) EventAnalytics::LogEvent(name);
}

}  // namespace varn
