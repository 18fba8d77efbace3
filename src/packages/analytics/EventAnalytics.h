#pragma once

#include <functional>
#include <string>
#include <vector>

#include "packages/analytics/AnalyticsParameter.h"
#include "packages/analytics/DependencyStatus.h"

namespace varn {

// The event analytics SDK: a dependency check, a default application instance and event
// logging. Every logged event is journaled as "analytics.event <name>" and written to the
// local event store (EventStore) with the SDK name "analytics".
//
// Names follow the SDK's rules: 1 to 40 characters, letters, digits and underscores, starting
// with a letter. An event whose name breaks them is journaled (the game asked) but dropped with
// a warning, as the SDK drops it. Parameters beyond 25 are dropped the same way.
class EventAnalytics {
public:
    static constexpr std::size_t kMaxNameLength = 40;
    static constexpr std::size_t kMaxParameters = 25;
    using DependencyCallback = std::function<void(DependencyStatus)>;

    // Checks (and would fix) what the SDK needs. The callback runs on the main thread at the
    // start of the next frame with the status (Available unless the analytics settings say
    // otherwise). Without an engine it runs at once.
    static void CheckAndFixDependenciesAsync(DependencyCallback callback);
    // Obtains the SDK's default application instance: true once the dependency check has come
    // back available.
    static bool DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    // The status the next dependency check reports (the simulated device's state).
    static void SetSimulatedDependencyStatus(DependencyStatus status);
};

}  // namespace varn
