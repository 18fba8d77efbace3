#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

// One driving aid held on a control: while its touch button or its key is down, the aid's
// press operation has run, and its release operation runs when both let go (or the controls
// go away with the car): the nitro (NosON / NosOFF) or the brake assist (Spddown / Spddown1)
// of the shared Varn_BrakeFuncationality.
class GamePlaySceneHeldAid : public Component {
    VARN_COMPONENT(GamePlaySceneHeldAid)

    enum class Aid { Nitro = 0, BrakeAssist = 1 };

    // The car controls' touch buttons and the keys that stand for them.
    static constexpr const char* kNitroTouch = "CarNitro";
    static constexpr const char* kNitroKey = "LeftShift";
    static constexpr const char* kBrakeAssistTouch = "CarBrakeAssist";
    static constexpr const char* kBrakeAssistKey = "B";

    Aid aid = Aid::Nitro;
    // The touch button the on-screen control holds, and the key that stands for it.
    std::string touch;
    std::string key;

    void Update() override;
    void OnDisable() override;

    bool IsHeld() const { return held_; }

private:
    void Apply(bool held);

    bool held_ = false;
};

}  // namespace varn
