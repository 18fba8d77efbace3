#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A panel of the open-world interface that closes itself: loading overlays and pick-up cues
// vanish `hideAfter` seconds of game time after they were shown (0 keeps them up), and the
// result and offer panels get a close button bound to Close.
class GamePlayScenePanel : public Component {
    VARN_COMPONENT(GamePlayScenePanel)

    float hideAfter = 0.0f;

    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn
