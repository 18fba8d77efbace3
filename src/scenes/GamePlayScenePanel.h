#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A panel of the open-world interface that closes itself: loading overlays and pick-up cues
// vanish `hideAfter` seconds of game time after they were shown (0 keeps them up), and the
// result and offer panels get a close button bound to Close. A panel that `pausesGame` (the
// map screen) stops game time while it is up and gives back the time scale it found.
class GamePlayScenePanel : public Component {
    VARN_COMPONENT(GamePlayScenePanel)

    float hideAfter = 0.0f;
    bool pausesGame = false;

    void Open();
    void Close();
    void Toggle();

    void OnEnable() override;
    void OnDisable() override;

private:
    float savedTimeScale_ = 1.0f;
    bool paused_ = false;
};

}  // namespace varn
