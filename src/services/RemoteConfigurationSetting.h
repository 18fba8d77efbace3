#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;
struct ConfigResponse;

// Fetches the remote configuration once per start and turns its ad switch "removeads" into
// the saved ads-disabled flag "RemoveAds". The remote key reads the other way round from its
// meaning: true switches ads on (RemoveAds = 0), false or absent switches them off (1).
class RemoteConfigurationSetting : public Component {
    VARN_COMPONENT(RemoteConfigurationSetting)

    static constexpr const char* kCacheFile = "remote-config.json";

    static Ref<RemoteConfigurationSetting> instance;

    bool isAd = false;
    Ref<AdsManager> med;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool KeepPlayerChoice();
    // The online services' answer, shared between their callback and the sequence waiting for it.
    struct InitOutcome {
        bool done = false;
        bool ok = false;
        std::string message;
    };

    Sequence FetchOnce();
    void StartOnlineServices();
    static void ReportOnlineServices(bool ok, const std::string& message);
    void RequestFetch();
    void ApplyRemoteSettings(const ConfigResponse& response);
    static void ConfigureService();

    std::uint64_t listener_ = 0;
    std::shared_ptr<InitOutcome> initOutcome_;
};

}  // namespace varn
