/*
 * Simulates an ad SDK by turning each request into callbacks queued against the engine's real-time
 * clock. Schedule stores a callback with its due time, and BeginFrame first closes an expired ad,
 * then runs what is due. Full-screen ads move through a slot per format and unit (loading, ready,
 * shown), while banners and rectangles keep a lasting record per unit. Fill is drawn when a load
 * is asked for, but initialisation, network and cap are checked when it finishes. Callbacks
 * capture copies of units and ad details, because the caller's arguments are gone by the time they
 * run.
 */
#include "packages/ads/AdMediationService.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

constexpr std::size_t kSdkKeyLength = 86;
// Tolerance in seconds for comparing clock times, so a due time that rounding leaves a hair above
// the current time still counts as reached in this frame.
constexpr double kDueSlack = 1e-9;

// Checks the form only, not whether the key belongs to an account. The length test also rejects an
// empty key, which all_of alone would accept. The lambda takes unsigned char because isalnum is
// undefined for negative char values.
bool IsWellFormedSdkKey(const std::string& key) {
    if (key.size() != kSdkKeyLength) return false;
    return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

// Separates the formats that use units_ and shown_ from banners and rectangles, which live in
// views_. Load and Show stop after journaling for the latter.
bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

}  // namespace

namespace {
// Read when a service is constructed, so a change affects services built later and leaves running
// ones alone.
bool g_interactiveByDefault = false;
}  // namespace

void AdMediationService::SetInteractiveByDefault(bool interactive) {
    g_interactiveByDefault = interactive;
}

bool AdMediationService::InteractiveByDefault() {
    return g_interactiveByDefault;
}

AdMediationService::AdMediationService()
    : random_(AdNetworkRandom::FromEngineState()), interactive_(g_interactiveByDefault) {}

// Replaces the settings wholesale, then puts the overrides back on top. With SetFillRate(0.25)
// called earlier, configuring a rate of 1.0 still ends at 0.25.
void AdMediationService::Configure(const AdNetworkSettings& settings) {
    settings_ = settings;
    ApplyOverrides();
}

// Out-of-range rates are clamped: 1.5 becomes 1.0 and -0.2 becomes 0.0.
void AdMediationService::SetFillRate(double rate) {
    fillOverride_ = std::clamp(rate, 0.0, 1.0);
    ApplyOverrides();
}

// A negative value becomes 0, which IsCapped reads as no cap. The override is still recorded as
// set, so it keeps beating the configured cap.
void AdMediationService::SetFullScreenCap(double seconds) {
    capOverride_ = std::max(0.0, seconds);
    ApplyOverrides();
}

void AdMediationService::SetLoadLatency(double seconds) {
    latencyOverride_ = std::max(0.0, seconds);
    ApplyOverrides();
}

void AdMediationService::SetGeography(ConsentFlowUserGeography geography) {
    geographyOverride_ = geography;
    ApplyOverrides();
}

// Writes only the overrides that were set, so it can be run again after every change to settings_
// or to an override.
void AdMediationService::ApplyOverrides() {
    if (fillOverride_) settings_.fillRate = *fillOverride_;
    if (latencyOverride_) settings_.loadLatencySeconds = *latencyOverride_;
    if (capOverride_) settings_.fullScreenCapSeconds = *capOverride_;
    if (geographyOverride_) {
        settings_.geography = *geographyOverride_;
        // After initialisation the game reads the geography from configuration_, so the reported
        // copy has to change too. Before that, CompleteInitialisation copies it from settings_.
        if (configuration_.isInitialized) configuration_.consentFlowUserGeography = *geographyOverride_;
    }
}

// ---------------------------------------------------------------- set-up

void AdMediationService::SetHasUserConsent(bool consent) {
    consent_ = consent;
    Journal::Call("ads.consent", consent);
}

void AdMediationService::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers) {
    testDevices_ = identifiers;
}

// Validity is worked out here and kept; a later malformed key turns a valid state back to invalid.
void AdMediationService::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    sdkKeyValid_ = IsWellFormedSdkKey(key);
}

void AdMediationService::InitializeSdk() {
    Journal::Call("ads.init");
    if (!sdkKeyValid_) {
        // The key itself stays out of the log: it is an account secret.
        Log::Error(
            "ad SDK: the SDK key is missing or not 86 letters, digits and underscores; the SDK stays "
            "uninitialised");
        return;
    }
    // Repeated calls are journaled but start nothing new, so listeners get one initialised event
    // however often this is called.
    if (initialising_ || configuration_.isInitialized) return;
    initialising_ = true;
    Schedule(settings_.initSeconds, [this] { CompleteInitialisation(); });
}

// The configuration is filled in before the event is raised, so a listener that asks IsInitialized
// gets true and sees the geography in force now, not the one at the time of InitializeSdk.
void AdMediationService::CompleteInitialisation() {
    initialising_ = false;
    configuration_.isInitialized = true;
    configuration_.consentFlowUserGeography = settings_.geography;
    onSdkInitialized_.Raise(configuration_);
}

// ---------------------------------------------------------------- events and time

double AdMediationService::Now() const {
    return OwnerEngine().Clock().realTime;
}

// Negative delays count as zero. A zero delay still queues the callback instead of running it,
// which keeps events out of the call that caused them.
void AdMediationService::Schedule(double delaySeconds, std::function<void()> deliver) {
    pending_.push_back({Now() + std::max(0.0, delaySeconds), std::move(deliver)});
}

void AdMediationService::BeginFrame() {
    // Closing comes first because it queues the reward and hidden events with no delay, so they go
    // out in this same frame.
    CloseIfExpired();
    DeliverDueEvents();
}

void AdMediationService::DeliverDueEvents() {
    const double now = Now() + kDueSlack;
    auto notDue = [now](const PendingEvent& e) { return e.due > now; };
    // Also the exit for an empty queue, since all_of is true for no elements.
    if (std::all_of(pending_.begin(), pending_.end(), notDue)) return;
    // Listeners may ask for more (a retry, the next load): what they schedule waits for a
    // later frame, even when it is due at once.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
    std::vector<PendingEvent> running(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // The due events must leave pending_ before any of them runs: a listener that schedules more
    // appends to this vector, which may reallocate it and invalidate iterators.
    pending_.erase(split, pending_.end());
    // Runs late events in due order, not queue order: if a slow frame finds events due at 2.0 and
    // 1.5, the one at 1.5 goes first. Stability keeps events with equal due times as queued, such
    // as displayed before revenue-related or hidden events.
    std::stable_sort(running.begin(), running.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.due < b.due; });
    for (PendingEvent& event : running) event.deliver();
}

void AdMediationService::CloseIfExpired() {
    // An ad shown at 10.0 with 5 seconds of auto-close goes away in the first frame at or after
    // 15.0.
    if (!shown_ || interactive_ || settings_.autoCloseSeconds <= 0.0) return;
    if (Now() + kDueSlack >= shown_->shownAt + settings_.autoCloseSeconds) CloseShownAd();
}

// ---------------------------------------------------------------- loading

std::string AdMediationService::UnitKey(AdFormat format, const std::string& unit) {
    // The format is part of the key, so the same unit string used for two formats gets two
    // independent slots. views_ is keyed by the unit alone.
    return std::string(AdFormatName(format)) + ":" + unit;
}

// NextDouble stays below 1, so a rate of 1.0 always fills and 0.0 never does.
bool AdMediationService::DrawFill() {
    return random_.NextDouble() < settings_.fillRate;
}

// Picking a network consumes a random draw, so it happens only for loads that succeed; an empty
// network list uses the fixed name and draws nothing.
AdInfo AdMediationService::MakeAdInfo(AdFormat format, const std::string& unit) {
    AdInfo info;
    info.networkName = settings_.networks.empty() ? "Simulated Network"
                                                  : settings_.networks[random_.NextIndex(settings_.networks.size())];
    info.adUnitIdentifier = unit;
    info.adFormat = AdFormatName(format);
    info.revenue = settings_.RevenueOf(format);
    return info;
}

void AdMediationService::Load(AdFormat format, const std::string& unit) {
    Journal::Call("ads.load", AdFormatName(format), unit);
    if (!IsFullScreen(format)) return;
    FullScreenUnit& slot = units_[UnitKey(format, unit)];
    // A request already under way will answer for this one too, so no second draw or event is
    // queued.
    if (slot.loading) return;
    if (slot.ready) {
        // Already holding an ad: say so again, so that whoever waits for a load hears it.
        AdInfo info = slot.info;
        Schedule(0.0, [this, format, unit, info] { Events(format).OnAdLoaded.Raise(unit, info); });
        return;
    }
    slot.loading = true;
    // Drawn at request time, so fill results follow the order of requests and not the order in
    // which loads finish.
    bool filled = DrawFill();
    Schedule(settings_.loadLatencySeconds, [this, format, unit, filled] { FinishLoad(format, unit, filled); });
}

// Conditions are judged now, not at the request. With 0.5 seconds to initialise and 1.0 of
// latency, a load asked right after InitializeSdk can succeed. Clearing loading first lets a
// listener to the failure request the unit again.
void AdMediationService::FinishLoad(AdFormat format, const std::string& unit, bool filled) {
    FullScreenUnit& slot = units_[UnitKey(format, unit)];
    slot.loading = false;
    AdErrorInfo error;
    if (!configuration_.isInitialized) {
        error = {AdErrorCode::NotInitialized, "the SDK is not initialised"};
    } else if (!Network::IsOnline()) {
        error = {AdErrorCode::NoNetwork, "no network connection"};
    } else if (!filled) {
        error = {AdErrorCode::NoFill, "no fill"};
    } else if (IsCapped(format, unit)) {
        error = {AdErrorCode::NoFill, "no fill (frequency cap)"};
    } else if (IsCapped(format, unit)) {
        error = {AdErrorCode::NoFill, "no fill (frequency cap)"};
    } else {
        slot.ready = true;
        slot.info = MakeAdInfo(format, unit);
        Events(format).OnAdLoaded.Raise(unit, slot.info);
        return;
    }
    Events(format).OnAdLoadFailed.Raise(unit, error);
}

// Rewarded ads are exempt here, yet showing one still sets lastFullScreenShown_ and so starts the
// cap for the others. With a cap of 180 and a show at 100, an interstitial is capped at 250 (150
// elapsed) and free at 280.
bool AdMediationService::IsCapped(AdFormat format, const std::string& unit) const {
    if (!IsFullScreen(format) || format == AdFormat::Rewarded) return false;
    if (settings_.fullScreenCapSeconds <= 0.0 || lastFullScreenShown_ < 0.0) return false;
    for (const std::string& uncapped : settings_.uncappedUnits) {
        if (uncapped == unit) return false;
    }
    return Now() - lastFullScreenShown_ < settings_.fullScreenCapSeconds;
}

bool AdMediationService::IsReady(AdFormat format, const std::string& unit) const {
    auto it = units_.find(UnitKey(format, unit));
    return it != units_.end() && it->second.ready;
}

// ---------------------------------------------------------------- showing

void AdMediationService::FailDisplay(AdFormat format, const std::string& unit, AdErrorCode code,
                                     const std::string& message) {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = AdFormatName(format);
    AdErrorInfo error{code, message};
    Schedule(0.0, [this, format, unit, error, info] { Events(format).OnAdDisplayFailed.Raise(unit, error, info); });
}

void AdMediationService::Show(AdFormat format, const std::string& unit) {
    Journal::Call("ads.show", AdFormatName(format), unit);
    if (!IsFullScreen(format)) return;
    auto it = units_.find(UnitKey(format, unit));
    if (it == units_.end() || !it->second.ready) {
        FailDisplay(format, unit, AdErrorCode::NotReady, "no ad is loaded for this unit");
        return;
    }
    // The waiting ad keeps its ready flag and can be shown once the current one closes.
    if (shown_) {
        FailDisplay(format, unit, AdErrorCode::DisplayFailed, "another ad is on screen");
        return;
    }
    if (IsCapped(format, unit)) {
        // The ad stays loaded for when the cap has passed.
        FailDisplay(format, unit, AdErrorCode::NoFill, "no fill (frequency cap)");
        return;
    }
    FullScreenUnit& slot = it->second;
    // Cleared before the forced failure below, so a failed display uses up the ad and the unit
    // must be loaded again. That path leaves the cap clock untouched.
    slot.ready = false;
    if (failNextDisplay_) {
        failNextDisplay_ = false;
        FailDisplay(format, unit, AdErrorCode::DisplayFailed, "the ad could not be displayed");
        return;
    }
    shown_ = ShownAd{format, unit, slot.info, Now()};
    lastFullScreenShown_ = Now();
    // Copied because the slot may be refilled by a new load before the queued events run.
    AdInfo info = slot.info;
    Engine* engine = &OwnerEngine();
    panel_.Open(*engine, std::string(AdFormatName(format)) + " ad from " + info.networkName,
                [engine] { engine->Service<AdMediationService>().CloseShownAd(); });
    Schedule(0.0, [this, format, unit, info] {
        Events(format).OnAdDisplayed.Raise(unit, info);
        Events(format).OnAdRevenuePaid.Raise(unit, info);
    });
}

bool AdMediationService::CloseShownAd() {
    if (!shown_) return false;
    // Copied before the reset, as the queued events still need the format, unit and info.
    // Resetting at once lets another ad be shown before the hidden event arrives.
    ShownAd closed = *shown_;
    shown_.reset();
    panel_.Close(OwnerEngine());
    Schedule(0.0, [this, closed] {
        AdFormatEvents& events = Events(closed.format);
        if (closed.format == AdFormat::Rewarded) events.OnAdReceivedReward.Raise(closed.unit, AdReward{}, closed.info);
        events.OnAdHidden.Raise(closed.unit, closed.info);
    });
    return true;
}

bool AdMediationService::ClickShownAd() {
    if (shown_) {
        ShownAd clicked = *shown_;
        Schedule(0.0, [this, clicked] { Events(clicked.format).OnAdClicked.Raise(clicked.unit, clicked.info); });
        return true;
    }
    // With no full-screen ad up, the click goes to the visible, loaded view with the highest
    // shownOrder. If A was shown as 1 and B as 2, B gets it; once B is hidden, A does.
    const std::string* lastUnit = nullptr;
    std::uint64_t lastOrder = 0;
    for (const auto& [unit, view] : views_) {
        if (view.visible && view.loaded && view.shownOrder >= lastOrder) {
            lastUnit = &unit;
            lastOrder = view.shownOrder;
        }
    }
    if (lastUnit == nullptr) return false;
    const AdView& view = views_.at(*lastUnit);
    std::string unit = *lastUnit;
    AdFormat format = view.format;
    AdInfo info = view.info;
    Schedule(0.0, [this, format, unit, info] { Events(format).OnAdClicked.Raise(unit, info); });
    return true;
}

// ---------------------------------------------------------------- banners and rectangles

void AdMediationService::CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position) {
    Journal::Call("ads.create", AdFormatName(format), unit, AdViewPositionName(position));
    AdView& view = views_[unit];
    view.format = format;
    view.position = position;
    // Creating an existing view just updates its format and position. After a failed load both
    // flags are false, so creating it again is the way to retry.
    if (view.loading || view.loaded) return;
    view.loading = true;
    bool filled = DrawFill();
    Schedule(settings_.loadLatencySeconds, [this, unit, filled] { FinishAdViewLoad(unit, filled); });
}

void AdMediationService::FinishAdViewLoad(const std::string& unit, bool filled) {
    AdView& view = views_[unit];
    view.loading = false;
    AdErrorInfo error;
    if (!configuration_.isInitialized) {
        error = {AdErrorCode::NotInitialized, "the SDK is not initialised"};
    } else if (!Network::IsOnline()) {
        error = {AdErrorCode::NoNetwork, "no network connection"};
    } else if (!filled) {
        error = {AdErrorCode::NoFill, "no fill"};
    } else {
        view.loaded = true;
        view.info = MakeAdInfo(view.format, unit);
        AdInfo info = view.info;
        Events(view.format).OnAdLoaded.Raise(unit, info);
        if (views_[unit].visible) PayAdViewImpression(unit);
        return;
    }
    Events(view.format).OnAdLoadFailed.Raise(unit, error);
}

void AdMediationService::PayAdViewImpression(const std::string& unit) {
    const AdView& view = views_.at(unit);
    AdFormat format = view.format;
    AdInfo info = view.info;
    Schedule(0.0, [this, format, unit, info] { Events(format).OnAdRevenuePaid.Raise(unit, info); });
}

// An impression is paid on the change from hidden to visible with an ad loaded. Showing a visible
// view again only makes it the latest for clicks, while hiding and reshowing pays once more.
void AdMediationService::ShowAdView(AdFormat format, const std::string& unit) {
    Journal::Call("ads.show", AdFormatName(format), unit);
    auto it = views_.find(unit);
    if (it == views_.end()) {
        Log::Warning(std::string("ad SDK: show of a ") + AdFormatName(format) + " that was never created: " + unit);
        return;
    }
    bool wasVisible = it->second.visible;
    it->second.visible = true;
    it->second.shownOrder = ++showCounter_;
    if (!wasVisible && it->second.loaded) PayAdViewImpression(unit);
}

void AdMediationService::HideAdView(AdFormat format, const std::string& unit) {
    Journal::Call("ads.hide", AdFormatName(format), unit);
    auto it = views_.find(unit);
    if (it != views_.end()) it->second.visible = false;
}

void AdMediationService::MoveAdView(AdFormat format, const std::string& unit, AdViewPosition position) {
    Journal::Call("ads.move", AdFormatName(format), unit, AdViewPositionName(position));
    auto it = views_.find(unit);
    if (it != views_.end()) it->second.position = position;
}

void AdMediationService::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::string& value) {
    // Indexing makes the record when there is none, so parameters may be set before CreateAdView,
    // which then fills in the same record.
    views_[unit].extraParameters[key] = value;
}

void AdMediationService::SetBannerBackgroundColor(const std::string& unit, const Color& color) {
    views_[unit].backgroundColor = color;
}

// Null for an unknown unit. Records are not erased from views_, and map nodes do not move, so the
// pointer stays valid for the service's life and reflects later changes.
const AdMediationService::AdView* AdMediationService::FindAdView(const std::string& unit) const {
    auto it = views_.find(unit);
    return it != views_.end() ? &it->second : nullptr;
}

}  // namespace varn
