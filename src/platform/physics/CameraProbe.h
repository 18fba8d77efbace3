#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

class SceneObject;

// Keeps a follow camera out of walls, the ground and vehicles: a sphere of `radius` is swept
// from the pivot (the point the camera looks round, on its target) towards where the camera
// wants to be; the first solid collider it meets (triggers do not count, nor anything on the
// ignored objects and their children: the target, the vehicle being driven) pulls the camera
// in front of it. A collider the pivot already sits in is passed by. When that would put the
// camera inside an ignored object (a long vehicle backed against a wall) it looks from above
// the pivot instead.
class CameraProbe {
public:
    static constexpr float kDefaultRadius = 0.3f;

    static Vec3 Pull(Vec3 pivot, Vec3 wanted, const SceneObject* ignore = nullptr,
                     const SceneObject* alsoIgnore = nullptr, float radius = kDefaultRadius);
    // Whether a sphere at the point touches a solid collider of the object or its children.
    static bool InsideOf(Vec3 point, float radius, const SceneObject* object);
};

}  // namespace varn
