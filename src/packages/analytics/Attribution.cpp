/*
 * Turns static calls into JSON records and hands them to the current engine's AnalyticsService,
 * which holds the key, the flags and any records made before initialisation. The tracking calls
 * write to the journal first, so the call shows there even when no engine exists and the record is
 * dropped. Initialize checks the key's form before it marks the SDK ready, and that step releases
 * the waiting records.
 */
#include "packages/analytics/Attribution.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "packages/analytics/AnalyticsService.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

constexpr std::size_t kAppKeyLength = 16;

// Looked up afresh on each call, so no pointer is kept past its engine; null means no engine is
// current.
AnalyticsService* Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? &engine->Service<AnalyticsService>() : nullptr;
}

void Record(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (AnalyticsService* service = Service())
        service->Record(AnalyticsService::kAttributionSdk, name, parameters.dump());
}

}  // namespace

bool Attribution::IsWellFormedAppKey(const std::string& appKey) {
    // The length is tested first, so a key of 15 or 17 characters fails without its digits being
    // read. The unsigned char parameter matters, as isxdigit is undefined for most negative
    // values.
    return appKey.size() == kAppKeyLength &&
           std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Only stores the key: its form is not checked here, and waiting records stay held until
// Initialize succeeds.
void Attribution::PreInitialize(const std::string& appKey) {
    if (AnalyticsService* service = Service()) service->SetAttributionAppKey(appKey);
}

void Attribution::Initialize(const AttributionConfig& config) {
    Journal::Call("attribution.init");
    AnalyticsService* service = Service();
    if (service == nullptr) return;
    if (!IsWellFormedAppKey(config.appKey)) {
        // The key itself stays out of the log: it is an account secret.
        Log::Error(
            "attribution SDK: the application key is missing or not 16 hexadecimal digits; the SDK stays "
            "uninitialised");
        return;
    }
    service->SetAttributionAppKey(config.appKey);
    // This also replaces the GDPR flag with the one in config, so a value set earlier through
    // SetGdprArea is lost.
    service->SetAttributionInitialized(config);
}

void Attribution::SetGdprArea(bool gdprArea) {
    if (AnalyticsService* service = Service()) service->SetGdprArea(gdprArea);
}

bool Attribution::IsInitialized() {
    AnalyticsService* service = Service();
    return service != nullptr && service->IsAttributionInitialized();
}

bool Attribution::IsGdprArea() {
    AnalyticsService* service = Service();
    return service != nullptr && service->IsGdprArea();
}

void Attribution::TrackAdImpression(const AttributionImpression& impression) {
    Journal::Call("attribution.impression", impression.adType);
    // ordered_json keeps these keys in the order written here.
    nlohmann::ordered_json parameters = {
        {"ad_platform", impression.adPlatform},
        {"mediation_platform", impression.mediationPlatform},
        {"application_id", impression.applicationId},
        {"ad_id", impression.adId},
        {"ad_type", impression.adType},
        {"ecpm", impression.ecpm},
        {"currency_type", impression.currencyType},
        {"rendered", impression.rendered},
    };
    Record("ad_impression", parameters);
}

void Attribution::TrackAdClick(const AttributionClick& click) {
    Journal::Call("attribution.click", click.adType);
    nlohmann::ordered_json custom = nlohmann::ordered_json::object();
    // A key that appears twice keeps its last value.
    for (const auto& [key, value] : click.customProperties) custom[key] = value;
    nlohmann::ordered_json parameters = {
        {"ad_platform", click.adPlatform},
        {"ad_type", click.adType},
        {"ad_id", click.adId},
        {"mediation_platform", click.mediationPlatform},
        {"custom_properties", custom},
        {"check_id", click.checkId},
    };
    Record("ad_click", parameters);
}

void Attribution::TrackEvent(const std::string& name, const Properties& properties) {
    Journal::Call("attribution.event", name);
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) parameters[key] = value;
    Record(name, parameters);
}

}  // namespace varn
