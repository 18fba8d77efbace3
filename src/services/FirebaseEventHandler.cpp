/*
 * Brings up event analytics and sends the game's named events through it. OnStart, or
 * initFBWithDelay after a pause, leads to InitializeAnalytics, whose asynchronous check sets
 * firebaseInitialized. Until then events are dropped, not queued. Sent names begin with FB_ and
 * are limited in length.
 */
#include "services/FirebaseEventHandler.h"

#include <algorithm>

#include "packages/analytics/EventAnalytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace varn {

Ref<FirebaseEventHandler> FirebaseEventHandler::instance;

// initFBWithDelay hands Invoke the same text "InitializeAnalytics" that is registered here, so the
// two must change together.
VARN_REGISTER(FirebaseEventHandler, Component) {
    type.Instance(&FirebaseEventHandler::instance);
    type.Field("dependencyStatus", &FirebaseEventHandler::dependencyStatus);
    type.Field("firebaseInitialized", &FirebaseEventHandler::firebaseInitialized);
    type.Operation("Analytics_DesignEvent", &FirebaseEventHandler::Analytics_DesignEvent);
    type.Operation("initFBWithDelay", &FirebaseEventHandler::initFBWithDelay);
    type.Operation("InitializeAnalytics", &FirebaseEventHandler::InitializeAnalytics);
}

// The first handler keeps the static reference; a later one leaves it alone but still runs its own
// OnStart.
void FirebaseEventHandler::OnCreate() {
    if (!instance) instance = Ref<FirebaseEventHandler>(this);
}

void FirebaseEventHandler::OnStart() {
    InitializeAnalytics();
}

void FirebaseEventHandler::initFBWithDelay() {
    Invoke("InitializeAnalytics", kDelayedStartSeconds);
}

void FirebaseEventHandler::InitializeAnalytics() {
    // The engine's log is always on; the check's answer arrives on the main thread.
    Ref<FirebaseEventHandler> self(this);
    EventAnalytics::CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        FirebaseEventHandler* handler = self.Get();
        if (handler == nullptr) return;
        // Stored for failures too, so the field shows why analytics stayed off.
        handler->dependencyStatus = status;
        if (status == DependencyStatus::Available) {
            Log::Info("Analytics initialised: event collection is on");
            EventAnalytics::SetAnalyticsCollectionEnabled(true);
            // Set after collection is enabled, because this flag lets events through.
            handler->firebaseInitialized = true;
        } else {
            Log::Error(std::string("Could not resolve the analytics dependencies: ") + DependencyStatusName(status));
        }
    });
}

// Spaces become underscores: "boss door open" is sent as "FB_boss_door_open". The limit applies to
// the name without its prefix, and a longer name is only logged.
void FirebaseEventHandler::Analytics_DesignEvent(const std::string& _event) {
    std::string name = _event;
    std::replace(name.begin(), name.end(), ' ', '_');
    if (!firebaseInitialized) return;
    if (name.size() <= kMaxDesignNameLength) EventAnalytics::LogEvent("FB_" + name);
    Log::Info("Analytics Design Event : " + name);
}

// For world "Ice", level 3 and "_Start" it sends "FB_IceLevel_3_Start". Here the limit covers the
// whole name, prefix included, and a longer one is neither sent nor logged.
void FirebaseEventHandler::ProgressionEvent(const std::string& world, int level, const char* suffix) {
    if (!firebaseInitialized) return;
    std::string number = std::to_string(level);
    std::string name = "FB_" + world + "Level_" + number + suffix;
    if (name.size() > kMaxProgressionNameLength) return;
    EventAnalytics::LogEvent(name);
    Log::Info("FB_" + world + "_Level_" + number + suffix);
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Start(const std::string& world, int level) {
    ProgressionEvent(world, level, "_Start");
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Complete(const std::string& world, int level) {
    ProgressionEvent(world, level, "_Complete");
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Failed(const std::string& world, int level) {
    ProgressionEvent(world, level, "_Failed");
}

}  // namespace varn
