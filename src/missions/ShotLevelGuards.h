#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Armed guards of a shooting level: each time the level starts, one copy of `guard` stands at
// every entry of `posts`, held still until the level lets them go (after its intro camera),
// then patrols between the post and its children (the waypoints) and fights; when the level
// ends the guards still standing are taken away, so a replay starts with a full set and none
// fights on in the city.
class ShotLevelGuards : public Component {
    VARN_COMPONENT(ShotLevelGuards)

    ObjectRef guard;
    std::vector<ObjectRef> posts;

    void OnEnable() override;
    void OnDisable() override;

    int Standing() const;
    // The intro is over: the guards patrol and fight.
    void Release();

private:
    void Post(SceneObject& post);
    std::vector<ObjectRef> guards_;
};

}  // namespace varn
