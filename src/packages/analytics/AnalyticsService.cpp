/*
 * Queues dependency callbacks until a frame begins, holds attribution records back until set-up,
 * and passes other events to an event store that is flushed when the frame ends. Both SDKs share
 * that store, which is replaced on the next use after the progress file's path changes.
 */
#include "packages/analytics/AnalyticsService.h"

#include "packages/analytics/StoreCompanion.h"
#include "platform/prefs/Prefs.h"

namespace varn {

void AnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> callback) {
    pendingChecks_.push_back(std::move(callback));
}

void AnalyticsService::BeginFrame() {
    if (pendingChecks_.empty()) return;
    std::vector<std::function<void(DependencyStatus)>> running;
    // Emptying the member first lets a callback ask for another check without disturbing the loop;
    // that request is answered next frame.
    running.swap(pendingChecks_);
    lastStatus_ = simulatedStatus_;
    for (auto& callback : running) {
        if (callback) callback(lastStatus_);
    }
}

void AnalyticsService::EndOfFrame() {
    if (store_) store_->Flush();
}

int AnalyticsService::LoggedCount(const std::string& name) const {
    auto it = loggedCounts_.find(name);
    return it != loggedCounts_.end() ? it->second : 0;
}

void AnalyticsService::SetAttributionInitialized(const AttributionConfig& config) {
    attributionInitialized_ = true;
    gdprArea_ = config.gdprArea;
    std::vector<Waiting> waiting;
    waiting.swap(waitingAttribution_);
    for (Waiting& record : waiting) {
        // The record keeps the time it was made, not the time of this release.
        Store().Append(
            {0, std::move(record.loggedAt), kAttributionSdk, std::move(record.name), std::move(record.parameters)});
    }
}

EventStore& AnalyticsService::Store() {
    const PrefsStore& prefs = Prefs::Current();
    std::string prefsPath = prefs.HasFile() ? prefs.Path() : std::string();
    if (!store_ || prefsPath != storeForPrefs_) {
        std::string path = StoreCompanion::PathBeside(prefsPath, kEventStoreFile);
        if (!path.empty()) StoreCompanion::Track(prefsPath, path);
        // The old store's destructor flushes its queue to the old database before the new store
        // opens.
        store_.reset();
        store_ = std::make_unique<EventStore>(path);
        storeForPrefs_ = prefsPath;
    }
    return *store_;
}

void AnalyticsService::Record(const std::string& sdk, const std::string& name, const std::string& parametersJson) {
    if (sdk == kAttributionSdk && !attributionInitialized_) {
        // With 1000 records already waiting, the oldest gives way to the new one.
        if (waitingAttribution_.size() >= kMaxWaitingRecords) waitingAttribution_.erase(waitingAttribution_.begin());
        waitingAttribution_.push_back({name, parametersJson, EventStore::NowUtc()});
        return;
    }
    if (sdk == kAnalyticsSdk) ++loggedCounts_[name];
    Store().Append({0, {}, sdk, name, parametersJson});
}

}  // namespace varn
