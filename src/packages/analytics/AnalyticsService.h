#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "packages/analytics/AttributionConfig.h"
#include "packages/analytics/DependencyStatus.h"
#include "packages/analytics/EventStore.h"
#include "platform/engine/EngineService.h"

namespace varn {

// The state of both analytics SDKs in one engine: the pending dependency checks, the
// attribution set-up, and the event store beside the saved-progress store (StoreCompanion
// "events.db"; in memory while the store has no file). The store is opened on the first event
// and follows the saved-progress store when that changes. Events of one frame are written
// together at its end.
class AnalyticsService : public EngineService {
public:
    static constexpr const char* kEventStoreFile = "events.db";
    static constexpr const char* kAnalyticsSdk = "analytics";
    static constexpr const char* kAttributionSdk = "attribution";

    // ---- event analytics SDK ----
    void CheckDependencies(std::function<void(DependencyStatus)> callback);
    void SetSimulatedDependencyStatus(DependencyStatus status) { simulatedStatus_ = status; }
    DependencyStatus LastDependencyStatus() const { return lastStatus_; }
    bool HasDefaultInstance() const { return lastStatus_ == DependencyStatus::Available; }
    void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool IsCollectionEnabled() const { return collectionEnabled_; }
    // Events of the event analytics SDK logged in this engine's life, by exact name.
    int LoggedCount(const std::string& name) const;

    // ---- attribution SDK ----
    void SetAttributionAppKey(const std::string& key) { appKey_ = key; }
    const std::string& AttributionAppKey() const { return appKey_; }
    void SetAttributionInitialized(const AttributionConfig& config);
    bool IsAttributionInitialized() const { return attributionInitialized_; }
    void SetGdprArea(bool gdpr) { gdprArea_ = gdpr; }
    bool IsGdprArea() const { return gdprArea_; }

    // Writes an event of either SDK. Attribution records wait until the attribution SDK has
    // been initialised.
    void Record(const std::string& sdk, const std::string& name, const std::string& parametersJson);
    EventStore& Store();

    void BeginFrame() override;
    void EndOfFrame() override;

private:
    static constexpr std::size_t kMaxWaitingRecords = 1000;
    struct Waiting {
        std::string name;
        std::string parameters;
        std::string loggedAt;
    };

    std::vector<std::function<void(DependencyStatus)>> pendingChecks_;
    DependencyStatus simulatedStatus_ = DependencyStatus::Available;
    DependencyStatus lastStatus_ = DependencyStatus::UnavailableOther;
    bool collectionEnabled_ = true;
    std::map<std::string, int, std::less<>> loggedCounts_;

    std::string appKey_;
    bool attributionInitialized_ = false;
    bool gdprArea_ = false;
    std::vector<Waiting> waitingAttribution_;

    std::unique_ptr<EventStore> store_;
    std::string storeForPrefs_;
};

}  // namespace varn
