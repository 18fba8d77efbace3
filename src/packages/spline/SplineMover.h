#pragma once

#include "packages/spline/SplinePath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Moves its object along a SplinePath at `speed` units per second (negative runs backwards),
// facing the way the path runs when `orientToPath` is set. Disabling the component holds
// the object where it is; enabling it again carries on from there.
//
// The start point is the control point the mover begins at: it places the object there when
// it first runs and when Restart() is called. Changing it while moving takes effect at the
// next restart, so a running vehicle is never teleported by it.
class SplineMover : public Component {
    VARN_COMPONENT(SplineMover)

    Ref<SplinePath> spline;
    float speed = 0.0f;
    int startPoint = 0;
    bool orientToPath = true;
    // Height of the object above the path.
    float heightOffset = 0.0f;
    // Distance travelled along the path (wrapped on closed paths, clamped on open ones).
    float distance = 0.0f;

    void ChangeSpeed(float newSpeed) { speed = newSpeed; }
    void SetStartPoint(int point) { startPoint = point; }
    // Back to the start point.
    void Restart();

    void OnStart() override;
    void Update() override;

private:
    void Place();
};

}  // namespace varn
