#pragma once

#include <functional>
#include <string>

#include "packages/remoteconfig/ConfigResponse.h"
#include "packages/remoteconfig/RemoteAppConfig.h"
#include "packages/remoteconfig/RemoteAttributes.h"
#include "packages/remoteconfig/RemoteConfigService.h"

namespace varn {

// The remote-configuration service as the game calls it: static calls on the current
// engine's RemoteConfigService. Without an engine the calls do nothing and reads give the
// caller's defaults.
class RemoteConfig {
public:
    static RemoteConfigService* Service();

    // Initialises the engine's online services (asynchronous).
    static void InitializeOnlineServicesAsync(RemoteConfigService::InitCallback callback);
    static RemoteConfigService::ListenerId AddFetchCompleted(RemoteConfigService::FetchListener listener);
    static void RemoveFetchCompleted(RemoteConfigService::ListenerId id);
    static void FetchConfigs(const RemoteAttributes& user, const RemoteAttributes& app);
    // The fetched application configuration.
    static const RemoteAppConfig& AppConfig();
};

}  // namespace varn
