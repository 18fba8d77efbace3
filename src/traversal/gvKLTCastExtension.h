#pragma once

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Debug drawing for the cast family, one helper per shape. The game draws no debug
// geometry, so every helper is empty; the casts call them so that a debug renderer can be
// plugged in here without touching the queries.
class gvKLTCastExtension {
public:
    static void DrawRay(Vec3 origin, Vec3 direction, float maxDistance, bool hit, float duration, bool depthTest);
    static void DrawSphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, bool hit, float duration,
                               bool depthTest);
    static void DrawSphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, bool hit);
    static void DrawBoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation, Vec3 lossyScale,
                            float maxDistance, bool hit);
    static void DrawCapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance, bool hit);
    static void DrawWireCapsule(Vec3 point1, Vec3 point2, float radius, bool hit);
    static void DrawOverlapSphere(Vec3 center, float radius, bool hit);
};

}  // namespace varn
