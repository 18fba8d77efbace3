#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packages/remoteconfig/ConfigResponse.h"
#include "packages/remoteconfig/RemoteAppConfig.h"
#include "packages/remoteconfig/RemoteConfigSettings.h"
#include "platform/engine/EngineService.h"

namespace varn {

class WebRequest;

// The remote-configuration service of one engine.
//
// A fetch asks the configured source (an HTTP endpoint through WebRequest, or a local file)
// for a JSON object of keys and values. A good answer becomes the application configuration
// with origin Remote and is kept on disk as the cache (written whole, then renamed over the
// old one). When the source cannot be reached, or answers something that is not such an
// object (rejected with an error naming what was wrong), the cache is used (origin Cached),
// or nothing at all when there is none (origin Default); offline no source is reached. The
// fetch-completed listeners run on the main thread at the start of a later frame. Fetches are
// journaled as "remote.fetch".
//
// Scenarios and tests can stand in for the source (Simulate*): the answer then comes from
// values held here, at the start of the next frame.
class RemoteConfigService : public EngineService {
public:
    using FetchListener = std::function<void(const ConfigResponse&)>;
    using InitCallback = std::function<void(bool ok, const std::string& message)>;
    using ListenerId = std::uint64_t;

    ~RemoteConfigService() override;

    void Configure(const RemoteConfigSettings& settings) { settings_ = settings; }
    const RemoteConfigSettings& Settings() const { return settings_; }
    // Where the last good answer is kept; empty keeps it in memory only.
    void SetCachePath(const std::string& path) { cachePath_ = path; }
    const std::string& CachePath() const { return cachePath_; }

    // Initialises the online services; the callback runs at the start of the next frame,
    // failing with the reason when the service is off.
    void InitializeAsync(InitCallback callback);
    ListenerId AddFetchCompleted(FetchListener listener);
    void RemoveFetchCompleted(ListenerId id);
    void FetchConfigs();
    bool IsFetching() const { return fetching_; }

    const RemoteAppConfig& AppConfig() const { return appConfig_; }
    std::optional<RemoteConfigOrigin> LastOrigin() const { return lastOrigin_; }

    // ---- a stand-in source ----
    enum class SimulatedAnswer { Values, Unreachable, Garbage };
    void SimulateValue(const std::string& key, RemoteAppConfig::Value value);
    void SimulateAnswer(SimulatedAnswer answer);
    bool IsSimulated() const { return simulated_.has_value(); }

    void BeginFrame() override;

private:
    struct Simulation {
        SimulatedAnswer answer = SimulatedAnswer::Values;
        RemoteAppConfig values;
    };
    // What a source said: a body to parse, or why there is none.
    struct Answer {
        bool reached = false;
        std::string body;
        std::string what;  // the source, for messages
        std::string error;
    };

    void StartHttpFetch();
    void FinishLater(Answer answer);
    void Complete(const Answer& answer);
    void CompleteFromCache();
    void CompleteWith(RemoteConfigOrigin origin);
    bool WriteCache(const std::string& json);
    Answer ReadFileSource() const;
    Answer SimulatedAnswerNow() const;

    RemoteConfigSettings settings_;
    std::string cachePath_;
    std::optional<std::string> memoryCache_;
    std::optional<Simulation> simulated_;

    std::vector<InitCallback> pendingInits_;
    std::vector<std::pair<ListenerId, FetchListener>> listeners_;
    ListenerId lastListener_ = 0;
    bool fetching_ = false;
    std::optional<Answer> readyAnswer_;
    std::shared_ptr<WebRequest> request_;

    RemoteAppConfig appConfig_;
    std::optional<RemoteConfigOrigin> lastOrigin_;
};

}  // namespace varn
