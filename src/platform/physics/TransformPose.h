#pragma once

// Reading world poses for the per-step sync. Scene roots are most of the bodies and colliders,
// and for them the local pose is the world pose, read without walking any parents.

#include "platform/engine/Quat.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec3.h"

namespace varn {

inline void ReadWorldPose(const SceneObject& object, Vec3& position, Quat& rotation) {
    const Transform& transform = object.GetTransform();
    if (object.Parent() == nullptr) {
        position = transform.LocalPosition();
        rotation = transform.LocalRotation();
    } else {
        position = transform.Position();
        rotation = transform.Rotation();
    }
}

inline Vec3 ReadLossyScale(const SceneObject& object) {
    const Transform& transform = object.GetTransform();
    return object.Parent() == nullptr ? transform.LocalScale() : transform.LossyScale();
}

inline void WriteWorldPose(SceneObject& object, Vec3 position, Quat rotation) {
    Transform& transform = object.GetTransform();
    if (object.Parent() == nullptr) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
}

// Exact: the sync wants to know whether anybody wrote, not whether the rotation is similar.
inline bool SameRotation(const Quat& a, const Quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace varn
