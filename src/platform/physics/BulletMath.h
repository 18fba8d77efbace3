#pragma once

// Conversions between the engine's math types and Bullet's. Both use the same numbers for the
// same rotation (Hamilton quaternions acting as q v q^-1), so no axis is flipped.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {

inline btVector3 ToBullet(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 ToVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.x(), q.y(), q.z(), q.w());
}

}  // namespace varn
