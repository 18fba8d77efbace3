#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace varn {

// The key that presses a prompt button (boarding, leaving, the map): on a keyboard the player
// should not have to reach for the mouse to get into a car. The button is pressed as a
// player's click, so only while it can be clicked; a prompt that came up in this very frame
// does not answer the key yet, so the key that leaves a vehicle does not also board the one
// that the leaving brought up.
class GamePlaySceneKeyPrompt : public Component {
    VARN_COMPONENT(GamePlaySceneKeyPrompt)

    std::string key;
    // A prompt is what the player came for (boarding, leaving, the map) and always shows with
    // its key; any other keyed button is drawn as a key chip, which a crowded screen may drop
    // since the key still works.
    bool prompt = true;

    void OnEnable() override;
    void Update() override;

private:
    std::uint64_t shownFrame_ = 0;
};

}  // namespace varn
