#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace varn {

// The key that presses a prompt button (boarding, leaving, the map's drawer): on a keyboard the
// player should not have to reach for the mouse to get into a car. The button is pressed as a
// player's click, so only while it can be clicked; one prompt per key and frame, so a key that
// leaves a vehicle does not also board the one that the leaving brought up.
class GamePlaySceneKeyPrompt : public Component {
    VARN_COMPONENT(GamePlaySceneKeyPrompt)

    std::string key;
    // A prompt is what the player came for (boarding, leaving, the map) and always shows with
    // its key; any other keyed button is drawn as a key chip, which a crowded screen may drop
    // since the key still works.
    bool prompt = true;

    void Update() override;

private:
    static std::uint64_t consumedFrame_;
    static std::string consumedKeys_;
};

}  // namespace varn
