#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class SceneObject;

// Keeps a two-wheeler's camera on the ride: behind it by `distance` and `height`, turning with
// its heading, looking at a point `lookHeight` above it. The ride is the first active one of
// `rides` (one camera serves both bikes). A distance of 0 sits the camera on the ride's own
// pose (a view point). The helicopter and train cameras move themselves (Varn_CamFollow).
//
// A new ride is taken up with a jump to its resting place; after that the camera eases
// towards it at `damping` per second.
class GamePlaySceneChaseView : public Component {
    VARN_COMPONENT(GamePlaySceneChaseView)

    std::vector<ObjectRef> rides;
    float distance = 8.0f;
    float height = 3.0f;
    float lookHeight = 1.2f;
    float damping = 6.0f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    SceneObject* CurrentRide() const;
    Vec3 WantedPosition(const SceneObject& ride) const;
    void Place(const SceneObject& ride, bool snap);

    ObjectRef followed_;
};

}  // namespace varn
