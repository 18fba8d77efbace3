#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

// A test-scene stand-in for the screens that use the services: it pauses the game as a pause
// screen would, asks for rewarded ads by number as the game's screens do, and sends the
// progression events that take two arguments (which scenarios cannot pass directly).
class ServicesProbe : public Component {
    VARN_COMPONENT(ServicesProbe)

    void PauseTime();
    // "RewardNo" = number, then the rewarded-ad loading panel "RewardedLoading" opens.
    void AskReward(int number);
    // "World:Level" (for example "Forest:3").
    void ProgressionStart(const std::string& worldAndLevel);
    void ProgressionComplete(const std::string& worldAndLevel);
    void ProgressionFailed(const std::string& worldAndLevel);

private:
    enum class Stage { Start, Complete, Failed };
    void Progression(const std::string& worldAndLevel, Stage stage);
};

}  // namespace varn
