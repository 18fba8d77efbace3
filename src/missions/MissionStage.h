#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// What a mission shows and switches in the open world: the mission start points and level
// objects (by the saved "Missions"), the passed, failed and fade overlays, the shooting
// hands, the money and wreck templates, the HUD's phone button and new-buttons strip, and the
// gameplay sound. The world manager carries them under these reflected names (WorldRig).
class MissionStage {
public:
    // ---- missions ----
    ObjectRef Missions;
    std::vector<ObjectRef> MissionsLevel;
    ObjectRef MissionsComplete;
    ObjectRef MissionPassedUI;
    ObjectRef MissionFailedUI;
    ObjectRef fadeimage;
    ObjectRef failUI;
    ObjectRef shottinghand1;
    ObjectRef shottinghand2;

    // ---- money and effects ----
    ObjectRef Cash;
    ObjectRef DollarBonus;
    ObjectRef CarBurnt;
    ObjectRef Skeleton;

    // ---- HUD, enemies and sound ----
    ObjectRef Enemies;
    ObjectRef NewButtons;
    ObjectRef MobileBtn;
    ObjectRef gamesound;
    // Background music and vehicle radio. The manager starts the music each time it becomes
    // active, so this source must be active before it: on an earlier object, or added to the
    // manager's own object ahead of the manager.
    Ref<AudioSource> GamePlaysource;

protected:
    ~MissionStage() = default;
};

}  // namespace varn
