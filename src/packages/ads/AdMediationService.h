#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packages/ads/AdEvent.h"
#include "packages/ads/AdFormat.h"
#include "packages/ads/AdFormatEvents.h"
#include "packages/ads/AdNetworkRandom.h"
#include "packages/ads/AdNetworkSettings.h"
#include "packages/ads/AdPanel.h"
#include "packages/ads/AdViewPosition.h"
#include "packages/ads/SdkConfiguration.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineService.h"

namespace varn {

// The ad-mediation SDK of one engine, over a simulated ad network (AdNetworkSettings).
//
// Every event reaches its listeners on the main thread at the start of a frame (BeginFrame),
// never inside a call: a load answers loadLatencySeconds of real time after it was asked, a
// show reports displayed and revenue paid at the start of the next frame, and a closed ad
// reports its reward (rewarded format) and then hidden. One full-screen ad is on screen at a
// time, drawn as a full-screen panel with a close button (AdPanel); in non-interactive runs it
// closes by itself after autoCloseSeconds of real time.
//
// Every request the game makes is journaled: "ads.consent <bool>", "ads.init",
// "ads.load|show <format> <unit>", "ads.create|move <format> <unit> <position>",
// "ads.hide <format> <unit>". The SDK key never reaches the log or the journal.
class AdMediationService : public EngineService {
public:
    // One full-screen ad on screen.
    struct ShownAd {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        AdInfo info;
        double shownAt = 0.0;
    };
    // A banner or medium rectangle.
    struct AdView {
        AdFormat format = AdFormat::Banner;
        AdViewPosition position = AdViewPosition::TopCenter;
        bool visible = false;
        bool loading = false;
        bool loaded = false;
        AdInfo info;
        std::map<std::string, std::string> extraParameters;
        Color backgroundColor = Color::Clear();
        std::uint64_t shownOrder = 0;
    };

    AdMediationService();

    // ---- the simulated network ----
    // The network's settings. What SetFillRate, SetLoadLatency, SetFullScreenCap and
    // SetGeography were told outlasts a later Configure: a scenario sets them before the game configures the network.
    void Configure(const AdNetworkSettings& settings);
    const AdNetworkSettings& Settings() const { return settings_; }
    void SetFillRate(double rate);
    void SetLoadLatency(double seconds);
    void SetFullScreenCap(double seconds);
    // The cap a scenario or test set (SetFullScreenCap), if any: the game's own pacing of
    // full-screen ads follows it too, so a run without caps has none at all.
    std::optional<double> FullScreenCapOverride() const { return capOverride_; }
    void SetGeography(ConsentFlowUserGeography geography);
    // Interactive runs (the desktop client) leave shown ads on screen until closed. A new
    // service starts with the process-wide default.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool IsInteractive() const { return interactive_; }
    static void SetInteractiveByDefault(bool interactive);
    static bool InteractiveByDefault();

    // ---- SDK set-up ----
    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const { return consent_; }
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers);
    const std::vector<std::string>& TestDeviceAdvertisingIdentifiers() const { return testDevices_; }
    void SetSdkKey(const std::string& key);
    bool HasValidSdkKey() const { return sdkKeyValid_; }
    void InitializeSdk();
    bool IsInitialized() const { return configuration_.isInitialized; }
    SdkConfiguration GetSdkConfiguration() const { return configuration_; }
    AdEvent<SdkConfiguration>& OnSdkInitialized() { return onSdkInitialized_; }

    // ---- full-screen formats (interstitial, rewarded, app-open) ----
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);
    AdFormatEvents& Events(AdFormat format) { return events_[static_cast<std::size_t>(format)]; }

    // ---- banners and medium rectangles ----
    void CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position);
    void ShowAdView(AdFormat format, const std::string& unit);
    void HideAdView(AdFormat format, const std::string& unit);
    void MoveAdView(AdFormat format, const std::string& unit, AdViewPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, const Color& color);
    const AdView* FindAdView(const std::string& unit) const;

    // ---- what a player (or a scenario) does with the ad on screen ----
    const ShownAd* Shown() const { return shown_ ? &*shown_ : nullptr; }
    // Closes the full-screen ad on screen; false when there is none.
    bool CloseShownAd();
    // Clicks the full-screen ad on screen, else the banner or rectangle shown last; false when
    // nothing is on screen.
    bool ClickShownAd();
    // The next show of a full-screen ad fails to display.
    void FailNextDisplay() { failNextDisplay_ = true; }
    // Whether a request of this format and unit would meet the frequency cap now.
    bool IsCapped(AdFormat format, const std::string& unit) const;

    void BeginFrame() override;

private:
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
        AdInfo info;
    };
    struct PendingEvent {
        double due = 0.0;
        std::function<void()> deliver;
    };

    static std::string UnitKey(AdFormat format, const std::string& unit);
    double Now() const;
    void Schedule(double delaySeconds, std::function<void()> deliver);
    void DeliverDueEvents();
    void CloseIfExpired();
    bool DrawFill();
    AdInfo MakeAdInfo(AdFormat format, const std::string& unit);
    void FinishLoad(AdFormat format, const std::string& unit, bool filled);
    void FinishAdViewLoad(const std::string& unit, bool filled);
    void PayAdViewImpression(const std::string& unit);
    void FailDisplay(AdFormat format, const std::string& unit, AdErrorCode code, const std::string& message);
    void CompleteInitialisation();

    void ApplyOverrides();

    AdNetworkSettings settings_;
    std::optional<double> fillOverride_;
    std::optional<double> latencyOverride_;
    std::optional<double> capOverride_;
    std::optional<ConsentFlowUserGeography> geographyOverride_;
    AdNetworkRandom random_;
    bool interactive_ = false;

    bool consent_ = false;
    std::vector<std::string> testDevices_;
    std::string sdkKey_;
    bool sdkKeyValid_ = false;
    bool initialising_ = false;
    SdkConfiguration configuration_;
    AdEvent<SdkConfiguration> onSdkInitialized_;

    AdFormatEvents events_[AdNetworkSettings::kFormatCount];
    std::map<std::string, FullScreenUnit> units_;
    std::map<std::string, AdView> views_;
    std::optional<ShownAd> shown_;
    AdPanel panel_;
    bool failNextDisplay_ = false;
    std::uint64_t showCounter_ = 0;
    // Real time of the last full-screen ad shown; negative: none yet.
    double lastFullScreenShown_ = -1.0;

    std::vector<PendingEvent> pending_;
};

}  // namespace varn
