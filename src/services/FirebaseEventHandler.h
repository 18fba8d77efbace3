#pragma once

#include <string>

#include "packages/analytics/DependencyStatus.h"
#include "platform/engine/Component.h"

namespace varn {

// A self-contained event component with naming rules of its own: design events are
// prefixed "FB_" (blanks become underscores, at most 37 characters before the prefix) and
// progression events are "FB_<world>Level_<level>_<Start|Complete|Failed>" (at most 40
// characters). Nothing is logged until its dependency check has come back available.
class FirebaseEventHandler : public Component {
    VARN_COMPONENT(FirebaseEventHandler)

    static constexpr std::size_t kMaxDesignNameLength = 37;
    static constexpr std::size_t kMaxProgressionNameLength = 40;
    static constexpr float kDelayedStartSeconds = 4.0f;

    static Ref<FirebaseEventHandler> instance;

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void OnCreate() override;
    void OnStart() override;

    void Analytics_DesignEvent(const std::string& _event);
    void Analytics_ProgressionEvent_Start(const std::string& world, int level);
    void Analytics_ProgressionEvent_Complete(const std::string& world, int level);
    void Analytics_ProgressionEvent_Failed(const std::string& world, int level);
    void initFBWithDelay();

    // The start-up: the dependency check, continued on the main thread.
    void InitializeAnalytics();

private:
    void ProgressionEvent(const std::string& world, int level, const char* suffix);
};

}  // namespace varn
