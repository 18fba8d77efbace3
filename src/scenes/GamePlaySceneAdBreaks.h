#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Tells the ad pacing when the open world is at a natural break: not while a mission is
// offered, briefed or running, and not while the hero gets into, drives, rides or flies a
// vehicle. Lives on the world manager's object, so the pacing hears it only while the open
// world runs.
class GamePlaySceneAdBreaks : public Component {
    VARN_COMPONENT(GamePlaySceneAdBreaks)

    static bool AtBreak();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn
