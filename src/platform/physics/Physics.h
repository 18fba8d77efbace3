#pragma once

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

class Collider;
class PhysicsWorld;
class SceneObject;

// Queries and settings of the current engine's physics world.
//
// Casts report hits up to maxDistance (at most PhysicsWorld::kMaxQueryDistance) along the
// direction, which need not be of unit length. The single forms give the nearest hit; the
// NonAlloc forms write every hit, nearest first, one per collider, into the caller's buffer
// and return how many they wrote (when there are more than it holds, the nearest ones). A
// shape that starts inside a collider reports it at distance 0 with a zero point. Only
// colliders on layers of layerMask count, and triggers as `triggers` says. Bad arguments are
// logged and give no hits. Given an object to ignore, a query leaves out every collider on
// that object or below it before looking at it closely: the way for a character to cast from
// inside its own capsule at the cost of a cast from outside. Queries see the colliders added
// since the last physics step; call SyncTransforms first to see this frame's moves as well.
class Physics {
public:
    static PhysicsWorld& World();

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = MathUtil::kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const SceneObject* ignore = nullptr);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = MathUtil::kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const SceneObject* ignore = nullptr);
    static int RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity,
                               float maxDistance = MathUtil::kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                               const SceneObject* ignore = nullptr);

    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = MathUtil::kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const SceneObject* ignore = nullptr);
    static int SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, RaycastHit* results, int capacity,
                                  float maxDistance = MathUtil::kInfinity, int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                  const SceneObject* ignore = nullptr);

    static bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                        Quat orientation = Quat::Identity(), float maxDistance = MathUtil::kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const SceneObject* ignore = nullptr);
    static int BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results, int capacity,
                               Quat orientation = Quat::Identity(), float maxDistance = MathUtil::kInfinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                               const SceneObject* ignore = nullptr);

    // The capsule runs between the centres of its two end spheres.
    static bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                            float maxDistance = MathUtil::kInfinity, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            const SceneObject* ignore = nullptr);
    static int CapsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* results,
                                   int capacity, float maxDistance = MathUtil::kInfinity,
                                   int layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                   const SceneObject* ignore = nullptr);

    // Colliders overlapping the shape, each once, into the caller's buffer.
    static int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                     const SceneObject* ignore = nullptr);
    static int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Collider** results, int capacity,
                                  Quat orientation = Quat::Identity(), int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                  const SceneObject* ignore = nullptr);
    static int OverlapCapsuleNonAlloc(Vec3 point1, Vec3 point2, float radius, Collider** results, int capacity,
                                      int layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                      const SceneObject* ignore = nullptr);
    static bool CheckSphere(Vec3 center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            const SceneObject* ignore = nullptr);
    static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const SceneObject* ignore = nullptr);
    static bool CheckCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                             const SceneObject* ignore = nullptr);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true at start).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();
    // PhysicsWorld::Prepare on the current world: room for a pool's inactive objects.
    static void Prepare(const SceneObject& root);
};

}  // namespace varn
