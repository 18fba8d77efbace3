/*
 * Brings analytics up a few seconds after the component starts, logs named events and keeps the
 * latest connectivity result. OnStart queues StartAnalytics by its registered name; that checks
 * the dependencies if the network is online and starts a probe in either case. The probe answers
 * later through a callback that writes NetworkService, which CheckInternet and the networkService
 * property then read.
 */
#include "services/FirebaseHandler.h"

#include "packages/analytics/EventAnalytics.h"
#include "platform/app/Network.h"
#include "platform/app/WebRequest.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "services/ServicesConfig.h"

namespace varn {

Ref<FirebaseHandler> FirebaseHandler::instance;

VARN_REGISTER(FirebaseHandler, Component) {
    type.Instance(&FirebaseHandler::instance);
    type.Property("networkService", &FirebaseHandler::NetworkServiceResult);
    type.Operation("LogEvent", &FirebaseHandler::LogEvent);
    type.Operation("StartAnalytics", &FirebaseHandler::StartAnalytics);
    type.Operation("CheckInternet", &FirebaseHandler::RunConnectivityProbe);
}

void FirebaseHandler::OnCreate() {
    instance = Ref<FirebaseHandler>(this);
}

void FirebaseHandler::OnStart() {
    // The string must match the operation name registered above, because the delayed call finds
    // its target by name.
    Invoke("StartAnalytics", kStartDelaySeconds);
}

void FirebaseHandler::StartAnalytics() {
    if (Network::IsOnline()) {
        EventAnalytics::CheckAndFixDependenciesAsync([](DependencyStatus status) {
            // Collection is switched on only in this branch; a different status is logged and
            // leaves it as it was.
            if (status == DependencyStatus::Available) {
                EventAnalytics::DefaultInstance();
                EventAnalytics::SetAnalyticsCollectionEnabled(true);
            } else {
                Log::Error(std::string("Could not resolve the analytics dependencies: ") +
                           DependencyStatusName(status));
            }
        });
    }
    CheckInternet();
}

void FirebaseHandler::LogEvent(const std::string& s) {
    EventAnalytics::LogEvent(s);
    Log::Info("fb_" + s);
}

bool FirebaseHandler::CheckInternet() {
    const std::string& address = ServicesConfig::Current().analytics.connectivityProbe;
    // Without a configured address no request is made and the last result stands.
    if (!address.empty()) {
        // The callback holds a Ref instead of this, so an answer that arrives after the component
        // is gone is dropped.
        Ref<FirebaseHandler> self(this);
        probe_ = WebRequest::Get(address);
        probe_->OnCompleted([self](const WebRequest& request) {
            FirebaseHandler* handler = self.Get();
            if (handler == nullptr) return;
            // A completed request with another status, such as 204, counts as no connection.
            handler->NetworkService = request.Result() == WebRequestResult::Success && request.ResponseCode() == 200;
        });
    }
    return NetworkService;
}

void FirebaseHandler::RunConnectivityProbe() {
    CheckInternet();
}

}  // namespace varn
