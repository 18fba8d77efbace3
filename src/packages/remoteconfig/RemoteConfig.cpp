/*
 * Forwards static calls to the current engine's service, which is looked up afresh on each call
 * and so is not held across an engine change.
 */
#include "packages/remoteconfig/RemoteConfig.h"

#include "platform/engine/Engine.h"

namespace varn {

RemoteConfigService* RemoteConfig::Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? &engine->Service<RemoteConfigService>() : nullptr;
}

void RemoteConfig::InitializeOnlineServicesAsync(RemoteConfigService::InitCallback callback) {
    // Without an engine the callback is dropped and does not run.
    if (RemoteConfigService* service = Service()) service->InitializeAsync(std::move(callback));
}

RemoteConfigService::ListenerId RemoteConfig::AddFetchCompleted(RemoteConfigService::FetchListener listener) {
    RemoteConfigService* service = Service();
    // The service counts its ids from 1, so 0 matches no listener when it is passed to
    // RemoveFetchCompleted.
    return service != nullptr ? service->AddFetchCompleted(std::move(listener)) : 0;
}

void RemoteConfig::RemoveFetchCompleted(RemoteConfigService::ListenerId id) {
    if (RemoteConfigService* service = Service()) service->RemoveFetchCompleted(id);
}

void RemoteConfig::FetchConfigs(const RemoteAttributes& /*user*/, const RemoteAttributes& /*app*/) {
    if (RemoteConfigService* service = Service()) service->FetchConfigs();
}

const RemoteAppConfig& RemoteConfig::AppConfig() {
    // Static, so the returned reference stays valid after the call.
    static const RemoteAppConfig kEmpty;
    RemoteConfigService* service = Service();
    return service != nullptr ? service->AppConfig() : kEmpty;
}

}  // namespace varn
