#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "packages/ads/AdInfo.h"
#include "packages/ads/AdViewPosition.h"
#include "packages/analytics/DependencyStatus.h"
#include "platform/engine/Component.h"
#include "services/AdPacing.h"
#include "services/OneShotListeners.h"

namespace varn {

// The ad wrapper: the one place through which the game loads and shows advertisements, and
// which starts the attribution and event analytics SDKs that track them.
//
// One instance lives for the whole run (its object survives scene loads); a second one
// destroys its own object. Callers test `instance` and the ads-disabled flag "RemoveAds"
// before asking for an interstitial. No request returns an error: one that cannot be served
// does nothing.
class AdsManager : public Component {
    VARN_COMPONENT(AdsManager)

    // Called once when the reward of a rewarded ad is due.
    using RewardUserDelegate = std::function<void()>;

    // Ad type codes sent to the attribution SDK.
    static constexpr int kRewardedInterstitialCode = 1;
    static constexpr int kAppOpenCode = 2;
    static constexpr int kInterstitialCode = 3;
    static constexpr int kBannerCode = 5;
    static constexpr int kBanner2Code = 8;
    static constexpr int kRewardedCode = 9;
    static constexpr int kMRecCode = 10;

    static Ref<AdsManager> instance;
    static RewardUserDelegate NotifyReward;
    static bool RewardedinterReward;
    static bool interReward;
    static bool firstOpen;
    static bool OppenApp_Not_Shown;
    static double TimeForAppOpenAds;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::vector<std::string> TestDevices;
    bool isTestMode = false;
    bool isShowBanner = false;
    bool isShowBanner2 = false;
    AdViewPosition _BannerPosition = AdViewPosition::TopCenter;
    AdViewPosition _BannerPosition2 = AdViewPosition::TopCenter;
    AdViewPosition _MRecPosition = AdViewPosition::BottomLeft;
    std::string SdkKey;
    std::string BannerId;
    std::string BannerId2;
    std::string MRecId;
    std::string InterstitialId;
    std::string RewardedinterstitialId;
    std::string RewardedId;
    std::string AppOpenId;
    std::string AppKey;
    bool isBannerShowing = false;
    bool isBannerShowing2 = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int RewardedinterstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // ---- interstitial ----
    void ShowInterstitial();
    void LoadInterstitialAds();
    bool IsInterstitialAdReady() const;

    // ---- rewarded interstitial (the game's rewarded format) ----
    void ShowRewardedInterstitial(RewardUserDelegate _delegate);
    void LoadRewardedInterstitial();
    bool IsRewardedInterstitialAdReady() const;

    // ---- rewarded video (the ad test panel's) ----
    void InitializeRewardedAds();
    void ShowRewardedVideo(RewardUserDelegate _delegate);
    void LoadRewardedVideo();
    bool IsRewardedAdReady() const;

    // ---- banners and the medium rectangle ----
    void InitializeSmallBanner();
    void LoadSmallBanner();
    void ShowSmallBanner();
    void HideSmallBanner();
    void ResetBannerPos(AdViewPosition position);
    void InitializeSmallBanner2();
    void LoadSmallBanner2();
    void ShowSmallBanner2();
    void HideSmallBanner2();
    void ResetBannerPos2(AdViewPosition position);
    void InitializeMediumBanner();
    void LoadMediumBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void ResetMediumBannerPos(AdViewPosition position);
    bool IsMediumBannerReady() const;

    // ---- app-open ----
    void InitializeAppOppen();
    void LoadAppOpen();
    void ShowAppOpen();
    // The player answered the consent panel (ticked or not): the SDK is told, and the
    // cold-start app-open ad that waited for the answer shows.
    void ConsentAnswered(bool consent);

    // ---- tracking ----
    void TrackAdClick(const std::string& adUnitId, const AdInfo* adInfo, int adtype, const std::string& AdName);
    void TrackAdImpression(const std::string& adUnitId, const AdInfo* adInfo, int adtype, const std::string& AdName);
    void OnPanelOpened(const std::string& panelName);
    void OnPanelClosed(const std::string& panelName);
    void LogEvent(const std::string& name);

    // ---- start-up ----
    void InitializeMediation();
    void InitializeAttribution();

    // False when the services configuration left the ad service off (a malformed setting):
    // then every request does nothing.
    bool IsServiceOn() const { return serviceOn_; }

    // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, 32, 64, 64...
    static float RetryDelaySeconds(int attempt);

    // The game's pacing of full-screen ads and offers (it lives as long as the wrapper: across
    // scenes, for the whole run).
    AdPacing& Pacing() { return pacing_; }
    const AdPacing& Pacing() const { return pacing_; }
    // Whether a full-screen ad may show now, by the pacing.
    bool FullScreenAllowedNow() const;
    bool OfferAllowedNow() const;
    void NoteOfferShown();

private:
    static const char* ConsentFormWord();
    using BannerFlag = bool AdsManager::*;

    void TakeOverAsInstance();
    void ApplyConfiguration();
    void OnSdkInitialized();
    void StartEventAnalytics();

    void OnInterstitialLoadFailed();
    void OnRewardedInterstitialLoadFailed();
    void OnRewardedInterstitialHidden(const std::string& unit);
    void OnRewardedVideoLoadFailed();
    void OnRewardedVideoReward();

    void ListenForBannerLoad(BannerFlag flag, OneShotListeners& listeners);
    void CreateBanner(const std::string& unit, AdViewPosition position, bool showAtOnce, bool second);
    void ShowBanner(const std::string& unit, bool loaded, int code, const char* adName, OneShotListeners& listeners);

    static bool AdsDisabled();
    static bool Online();

    void ShowPacedAppOpen();

    AdPacing pacing_;
    bool serviceOn_ = false;
    bool duplicate_ = false;
    std::uint64_t sdkListener_ = 0;
    OneShotListeners interstitialListeners_;
    OneShotListeners rewardedInterstitialListeners_;
    OneShotListeners bannerListeners_;
    OneShotListeners banner2Listeners_;
    OneShotListeners mrecListeners_;
};

}  // namespace varn
