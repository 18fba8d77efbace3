/*
 * Gives game code a static entry point to ads, so callers need no engine or service object in
 * hand. Set-up runs SetSdkKey, then InitializeSdk, whose completion arrives through the event from
 * OnSdkInitializedEvent. Full-screen formats go load, loaded event, show; a banner or MRec is
 * created once, which also requests its ad, and is then shown, hidden or moved. Results come back
 * later through the per-format event objects, not from the calls themselves.
 */
#pragma once

#include <string>
#include <vector>

#include "packages/ads/AdFormatEvents.h"
#include "packages/ads/AdViewPosition.h"
#include "packages/ads/SdkConfiguration.h"
#include "platform/engine/Color.h"

namespace varn {

// A forward declaration is enough for a returned pointer; code that calls through Service() must
// include the service's own header.
class AdMediationService;

// The ad-mediation SDK as the game calls it: static calls on the current engine's
// AdMediationService (see there for timing and the journal). Without an engine every call
// does nothing and the readiness checks answer false.
class AdMediation {
public:
    static AdMediationService* Service();

    static void SetHasUserConsent(bool consent);
    static AdEvent<SdkConfiguration>* OnSdkInitializedEvent();
    static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers);
    // Must come before InitializeSdk, which refuses to start unless the key is 86 letters, digits
    // or underscores.
    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    static bool IsInitialized();
    // Returned by value, so a copy taken before initialisation does not update itself afterwards.
    static SdkConfiguration GetSdkConfiguration();

    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    static void ShowInterstitial(const std::string& unit);
    static AdFormatEvents* Interstitial();

    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    static void ShowRewardedAd(const std::string& unit);
    static AdFormatEvents* Rewarded();

    static void LoadAppOpenAd(const std::string& unit);
    static bool IsAppOpenAdReady(const std::string& unit);
    static void ShowAppOpenAd(const std::string& unit);
    static AdFormatEvents* AppOpen();

    static void CreateBanner(const std::string& unit, AdViewPosition position);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void UpdateBannerPosition(const std::string& unit, AdViewPosition position);
    static void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    static void SetBannerBackgroundColor(const std::string& unit, const Color& color);
    static AdFormatEvents* Banner();

    static void CreateMRec(const std::string& unit, AdViewPosition position);
    static void ShowMRec(const std::string& unit);
    static void HideMRec(const std::string& unit);
    static void UpdateMRecPosition(const std::string& unit, AdViewPosition position);
    static AdFormatEvents* MRec();
};

}  // namespace varn
