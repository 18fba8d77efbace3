#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace varn {

class WebRequest;

// The analytics wrapper the game's screens log their events through: one per scene that
// logs events, reachable as `instance` (the last one created).
class FirebaseHandler : public Component {
    VARN_COMPONENT(FirebaseHandler)

    static constexpr float kStartDelaySeconds = 4.0f;

    static Ref<FirebaseHandler> instance;

    void OnCreate() override;
    void OnStart() override;

    // Logs the event without parameters, then the diagnostic line "fb_" + s.
    void LogEvent(const std::string& s);
    // Starts a connectivity probe and returns what the previous one found (false before the
    // first one completes).
    bool CheckInternet();

    // The delayed start-up (reachable by name for the delayed call).
    void StartAnalytics();
    // CheckInternet for on-screen controls and scenarios (the result is read from
    // NetworkServiceResult once the probe has answered).
    void RunConnectivityProbe();
    bool NetworkServiceResult() const { return NetworkService; }

private:
    bool NetworkService = false;
    std::shared_ptr<WebRequest> probe_;
};

}  // namespace varn
