/*
 * Checks events against the SDK's limits, turns their parameters into a JSON object and hands them
 * to the current engine's AnalyticsService. Both LogEvent overloads go through Send, which
 * journals first and then drops the event if no engine runs, collection is off or the name is
 * refused. The remaining calls read or set state in the same service.
 */
#include "packages/analytics/EventAnalytics.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "packages/analytics/AnalyticsService.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

AnalyticsService* Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? &engine->Service<AnalyticsService>() : nullptr;
}

// Why the SDK refuses a name, or empty when it takes it.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    // size() counts bytes: a name of 40 passes, one of 41 is refused.
    if (name.size() > EventAnalytics::kMaxNameLength) {
        return "the name has " + std::to_string(name.size()) + " characters, more than " +
               std::to_string(EventAnalytics::kMaxNameLength);
    }
    // The casts to unsigned char keep the ctype calls defined when char is signed and a byte is
    // above 127.
    if (std::isalpha(static_cast<unsigned char>(name.front())) == 0) return "the name does not start with a letter";
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return "the name holds a character other than letters, digits and underscores";
        }
    }
    return {};
}

std::string ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Of 30 parameters, the first 25 are kept, indexes 0 to 24.
    for (std::size_t i = 0; i < parameters.size() && i < EventAnalytics::kMaxParameters; ++i) {
        const AnalyticsParameter& parameter = parameters[i];
        // The visit stores the held type itself, so numbers stay JSON numbers rather than text; a
        // repeated name keeps the later value.
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    }
    return object.dump();
}

void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Journal::Call("analytics.event", name);
    AnalyticsService* service = Service();
    if (service == nullptr) {
        Log::Warning("analytics: no engine is running; the event " + name + " is dropped");
        return;
    }
    // Tested before the name, so a bad name draws no warning while collection is off.
    if (!service->IsCollectionEnabled()) return;
    if (std::string problem = NameProblem(name); !problem.empty()) {
        Log::Warning("analytics: the event '" + name + "' is dropped: " + problem);
        return;
    }
    if (parameters.size() > EventAnalytics::kMaxParameters) {
        Log::Warning("analytics: the event " + name + " has more than 25 parameters; the rest are dropped");
    }
    service->Record(AnalyticsService::kAnalyticsSdk, name, ParametersJson(parameters));
}

}  // namespace

void EventAnalytics::CheckAndFixDependenciesAsync(DependencyCallback callback) {
    if (AnalyticsService* service = Service()) {
        service->CheckDependencies(std::move(callback));
    } else if (callback) {
        callback(DependencyStatus::Available);
    }
}

// False until a check has been answered, since the service starts out as UnavailableOther.
bool EventAnalytics::DefaultInstance() {
    AnalyticsService* service = Service();
    return service != nullptr && service->HasDefaultInstance();
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    if (AnalyticsService* service = Service()) service->SetCollectionEnabled(enabled);
}

bool EventAnalytics::IsCollectionEnabled() {
    AnalyticsService* service = Service();
    return service != nullptr && service->IsCollectionEnabled();
}

void EventAnalytics::LogEvent(const std::string& name) {
    Send(name, {});
}

void EventAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Send(name, parameters);
}

void EventAnalytics::SetSimulatedDependencyStatus(DependencyStatus status) {
    if (AnalyticsService* service = Service()) service->SetSimulatedDependencyStatus(status);
}

}  // namespace varn
