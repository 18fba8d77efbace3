#include "services/RemoteConfigurationSetting.h"

#include <memory>
#include <string>

#include "keys/PrefKeys.h"
#include "packages/analytics/StoreCompanion.h"
#include "packages/remoteconfig/RemoteConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrintableText.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "services/AdsManager.h"
#include "services/ServicesConfig.h"

namespace varn {

Ref<RemoteConfigurationSetting> RemoteConfigurationSetting::instance;

VARN_REGISTER(RemoteConfigurationSetting, Component) {
    type.Instance(&RemoteConfigurationSetting::instance);
    type.Field("isAd", &RemoteConfigurationSetting::isAd);
    type.Field("med", &RemoteConfigurationSetting::med);
}

void RemoteConfigurationSetting::OnCreate() {
    instance = Ref<RemoteConfigurationSetting>(this);
}

void RemoteConfigurationSetting::OnStart() {
    KeepPlayerChoice();
    ConfigureService();
    StartSequence(FetchOnce());
}

// The player who chose to play without ads keeps the switch off, whatever the remote says.
bool RemoteConfigurationSetting::KeepPlayerChoice() {
    // Runs at start, to cover the time until a response arrives, and again on each response, so
    // that the remote value cannot undo the choice.
    if (keys::Read(keys::PlayWithoutAds) != 1) return false;
    if (keys::Read(keys::RemoveAds) != 1) keys::Write(keys::RemoveAds, 1);
    Log::Info("The player plays without ads: the remote switch stays off");
    return true;
}

void RemoteConfigurationSetting::OnDestroy() {
    // The id is still zero if the component goes away before RequestFetch has run, and then there
    // is nothing to remove.
    if (listener_ != 0) RemoteConfig::RemoveFetchCompleted(listener_);
}

// The service's source and its cache beside the saved-progress store.
void RemoteConfigurationSetting::ConfigureService() {
    RemoteConfigService* service = RemoteConfig::Service();
    if (service == nullptr) return;
    service->Configure(ServicesConfig::Current().remote);
    const PrefsStore& store = Prefs::Current();
    // A store without a file gives an empty path. An empty cache path is not tracked, but it is
    // still passed to the service.
    std::string storePath = store.HasFile() ? store.Path() : std::string();
    std::string cache = StoreCompanion::PathBeside(storePath, kCacheFile);
    if (!cache.empty()) StoreCompanion::Track(storePath, cache);
    service->SetCachePath(cache);
}

Sequence RemoteConfigurationSetting::FetchOnce() {
    // Must come first, because it creates the initOutcome_ that the loop below dereferences.
    StartOnlineServices();
    // Polled frame by frame: the awaited state lives in the component, not in the coroutine.
    while (!initOutcome_->done) co_await WaitFrame();
    ReportOnlineServices(initOutcome_->ok, initOutcome_->message);
    RequestFetch();
}

void RemoteConfigurationSetting::StartOnlineServices() {
    initOutcome_ = std::make_shared<InitOutcome>();
    // The callback shares ownership of the outcome and does not touch the component, so a late
    // answer has somewhere to go even after the component is destroyed.
    std::shared_ptr<InitOutcome> outcome = initOutcome_;
    RemoteConfig::InitializeOnlineServicesAsync([outcome](bool ok, const std::string& message) {
        outcome->done = true;
        outcome->ok = ok;
        outcome->message = message;
    });
}

void RemoteConfigurationSetting::ReportOnlineServices(bool ok, const std::string& message) {
    if (ok) {
        Log::Info("Online services initialised");
    } else {
        Log::Error("Online services failed to initialise: " + message);
    }
}

void RemoteConfigurationSetting::RequestFetch() {
    Ref<RemoteConfigurationSetting> self(this);
    // The listener is added before the fetch is requested, so a response delivered at once is not
    // missed.
    listener_ = RemoteConfig::AddFetchCompleted([self](const ConfigResponse& response) {
        if (RemoteConfigurationSetting* setting = self.Get()) setting->ApplyRemoteSettings(response);
    });
    RemoteConfig::FetchConfigs({}, {});
}

namespace {

constexpr std::size_t kShownValueBytes = 200;

// A remote value for a log line: the line stays one line of our own (no forged "[error]" line
// after a line break, no terminal escapes), and a long value is cut.
std::string Printable(const std::string& text) {
    std::string shown = PrintableText::Escape(text, kShownValueBytes);
    if (text.size() > kShownValueBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

// A value of another type than the key's is refused, as if absent, rather than read as its
// default without a word ("true" in quotes, or 1, would otherwise switch the ads off).
bool HoldsType(const RemoteAppConfig& config, const std::string& key, const char* type) {
    const std::string held = config.TypeOf(key);
    if (held.empty() || held == type) return true;
    Log::Warning("remote configuration: \"" + key + "\" holds a " + held + ", not a " + type +
                 "; the value is refused and its default used");
    return false;
}

}  // namespace

void RemoteConfigurationSetting::ApplyRemoteSettings(const ConfigResponse& response) {
    switch (response.requestOrigin) {
        case RemoteConfigOrigin::Remote:
            Log::Info("Using remote configuration values.");
            break;
        case RemoteConfigOrigin::Cached:
            Log::Info("Using cached configuration values.");
            break;
        case RemoteConfigOrigin::Default:
            Log::Info("Using default configuration values.");
            break;
    }
    const RemoteAppConfig& config = RemoteConfig::AppConfig();
    HoldsType(config, "removeads", "bool");
    isAd = config.GetBool("removeads", false);
    if (KeepPlayerChoice()) {
        isAd = false;
    } else if (isAd) {
        Log::Info("adsOn2");
        keys::Write(keys::RemoveAds, 0);
    } else {
        Log::Info("adsOff2");
        keys::Write(keys::RemoveAds, 1);
    }
    HoldsType(config, "someKey", "string");
    Log::Info("Fetched value for 'someKey': " + Printable(config.GetString("someKey", "defaultValue")));
}

}  // namespace varn
