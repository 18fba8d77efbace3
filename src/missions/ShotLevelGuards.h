#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Armed guards of a shooting level: each time the level starts, one copy of `guard` stands at
// every entry of `posts` and patrols between the post and its children (the waypoints); when
// the level ends the guards still standing are taken away, so a replay starts with a full
// set and none fights on in the city.
class ShotLevelGuards : public Component {
    VARN_COMPONENT(ShotLevelGuards)

    ObjectRef guard;
    std::vector<ObjectRef> posts;

    void OnEnable() override;
    void OnDisable() override;

    int Standing() const;

private:
    void Post(SceneObject& post);
    std::vector<ObjectRef> guards_;
};

}  // namespace varn
