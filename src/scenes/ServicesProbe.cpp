/*
 * Turns simple calls with one argument or none into the service requests that game screens make.
 * The three progression operations share one parser, which splits the text and picks the analytics
 * call by stage, while the reward request passes its number through the preferences and then opens
 * a panel.
 */
#include "scenes/ServicesProbe.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "services/FirebaseEventHandler.h"

namespace varn {

VARN_REGISTER(ServicesProbe, Component) {
    type.Operation("PauseTime", &ServicesProbe::PauseTime);
    type.Operation("AskReward", &ServicesProbe::AskReward);
    type.Operation("ProgressionStart", &ServicesProbe::ProgressionStart);
    type.Operation("ProgressionComplete", &ServicesProbe::ProgressionComplete);
    type.Operation("ProgressionFailed", &ServicesProbe::ProgressionFailed);
}

void ServicesProbe::PauseTime() {
    Time::SetTimeScale(0.0f);
}

void ServicesProbe::AskReward(int number) {
    // Written before the panel is activated, so that code run by the activation already reads the
    // new number. It stays written even if no panel is found.
    keys::Write(keys::RewardNo, number);
    // The search includes inactive objects because the panel is closed until it is asked for.
    if (SceneObject* panel = Engine::Current().FindIncludingInactive("RewardedLoading")) panel->SetActive(true);
}

void ServicesProbe::ProgressionStart(const std::string& worldAndLevel) {
    Progression(worldAndLevel, Stage::Start);
}

void ServicesProbe::ProgressionComplete(const std::string& worldAndLevel) {
    Progression(worldAndLevel, Stage::Complete);
}

void ServicesProbe::ProgressionFailed(const std::string& worldAndLevel) {
    Progression(worldAndLevel, Stage::Failed);
}

void ServicesProbe::Progression(const std::string& worldAndLevel, Stage stage) {
    // Splits at the last colon, so the world's name may contain colons itself: "Forest:North:3"
    // gives the world "Forest:North" and level 3.
    std::size_t colon = worldAndLevel.rfind(':');
    FirebaseEventHandler* handler = FirebaseEventHandler::instance.Get();
    // Both causes share one message and end the call before anything is sent.
    if (colon == std::string::npos || handler == nullptr) {
        Log::Error("ServicesProbe: expected \"World:Level\" and a FirebaseEventHandler, got \"" + worldAndLevel + "\"");
        return;
    }
    std::string world = worldAndLevel.substr(0, colon);
    // Reads from just after the colon. Text that does not start with a number gives level 0, so
    // "Forest:" is sent as level 0 and not rejected.
    int level = std::atoi(worldAndLevel.c_str() + colon + 1);
    switch (stage) {
        case Stage::Start:
            handler->Analytics_ProgressionEvent_Start(world, level);
            break;
        case Stage::Complete:
            handler->Analytics_ProgressionEvent_Complete(world, level);
            break;
        case Stage::Failed:
            handler->Analytics_ProgressionEvent_Failed(world, level);
            break;
    }
}

}  // namespace varn
