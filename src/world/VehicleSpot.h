#pragma once

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {

class SceneObject;

// Where a called or left vehicle (or the hero stepping out of one) can stand: on open ground
// (nothing but the ground under it: no roof, no building), with its solid box clear of every
// other collider and of the railway (trigger volumes tagged "Railway"). The wanted spot is kept
// when it fits; otherwise the nearest spot that does on rings round it, keeping its height.
class VehicleSpot {
public:
    static constexpr const char* kRailwayTag = "Railway";

    // The spot for `object` turned by `rotation`, as near `wanted` as fits; `wanted` itself when
    // nothing within reach fits. `replacing` (and everything on it) is no obstacle: the driven
    // car a parked copy takes the place of is still there while the copy is put down.
    static Vec3 Near(const SceneObject& object, Vec3 wanted, Quat rotation, const SceneObject* replacing = nullptr);
    // Moves the object to the spot nearest its own position that fits, keeping its rotation.
    static void StepAside(SceneObject& object, const SceneObject* replacing = nullptr);
    // Whether the object fits at `spot` (both tests above).
    static bool Fits(const SceneObject& object, Vec3 spot, Quat rotation, const SceneObject* replacing = nullptr);
};

}  // namespace varn
