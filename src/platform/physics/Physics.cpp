/*
 * Lets game code use physics without holding a world: each call fetches the current engine's
 * PhysicsWorld through World() and hands its arguments on. Casts either fill one hit or write into
 * an array the caller brings, and the Check methods are overlap queries reduced to yes or no.
 * Nothing is validated or cached here, so limits and failures are the world's to handle. Gravity,
 * trigger and ignore settings live in that world too, so all callers under one engine share them.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn {

using QTI = QueryTriggerInteraction;

// Looked up anew on every call, so a change of current engine takes effect at once.
// Collider::OnEnable instead asks its own object's engine, so queries here concern a collider only
// while that engine is the current one.
PhysicsWorld& Physics::World() {
    return Engine::Current().Service<PhysicsWorld>();
}

void Physics::Prepare(const SceneObject& root) {
    World().Prepare(root);
}

// Only one object can be ignored per call; a caller with two to skip has to sort out the second
// from the results.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, QTI triggers,
                      const SceneObject* ignore) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QTI triggers,
                      const SceneObject* ignore) {
    // The world needs somewhere to write its hit; this one is dropped and only the yes or no goes
    // back.
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

// The caller owns results, which must have room for capacity entries. The returned count tells how
// much of it to read.
int Physics::RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity, float maxDistance,
                             int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().RaycastNonAlloc(origin, direction, results, capacity, maxDistance, layerMask, triggers, ignore);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QTI triggers, const SceneObject* ignore) {
    return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers, ignore);
}

int Physics::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, RaycastHit* results, int capacity,
                                float maxDistance, int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().SphereCastNonAlloc(origin, radius, direction, results, capacity, maxDistance, layerMask, triggers,
                                      ignore);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                      float maxDistance, int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers, ignore);
}

int Physics::BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results, int capacity,
                             Quat orientation, float maxDistance, int layerMask, QTI triggers,
                             const SceneObject* ignore) {
    // Orientation follows capacity here but follows hit in BoxCast, so check the order when
    // turning one call into the other.
    return World().BoxCastNonAlloc(center, halfExtents, direction, results, capacity, orientation, maxDistance,
                                   layerMask, triggers, ignore);
}

// The capsule is given by two points and a radius, not by the center, height and direction that
// CapsuleCollider uses; nothing is converted on the way.
bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers, ignore);
}

int Physics::CapsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* results,
                                 int capacity, float maxDistance, int layerMask, QTI triggers,
                                 const SceneObject* ignore) {
    return World().CapsuleCastNonAlloc(point1, point2, radius, direction, results, capacity, maxDistance, layerMask,
                                       triggers, ignore);
}

// Fills in Collider pointers rather than RaycastHits: nothing is swept, so there is no direction
// or distance to give.
int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity, int layerMask,
                                   QTI triggers, const SceneObject* ignore) {
    return World().OverlapSphereNonAlloc(center, radius, results, capacity, layerMask, triggers, ignore);
}

int Physics::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Collider** results, int capacity, Quat orientation,
                                int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().OverlapBoxNonAlloc(center, halfExtents, results, capacity, orientation, layerMask, triggers, ignore);
}

int Physics::OverlapCapsuleNonAlloc(Vec3 point1, Vec3 point2, float radius, Collider** results, int capacity,
                                    int layerMask, QTI triggers, const SceneObject* ignore) {
    return World().OverlapCapsuleNonAlloc(point1, point2, radius, results, capacity, layerMask, triggers, ignore);
}

bool Physics::CheckSphere(Vec3 center, float radius, int layerMask, QTI triggers, const SceneObject* ignore) {
    // One slot is enough, since a single overlap already settles the answer; the collider written
    // there is not passed on.
    Collider* found = nullptr;
    return World().OverlapSphereNonAlloc(center, radius, &found, 1, layerMask, triggers, ignore) > 0;
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask, QTI triggers,
                       const SceneObject* ignore) {
    Collider* found = nullptr;
    return World().OverlapBoxNonAlloc(center, halfExtents, &found, 1, orientation, layerMask, triggers, ignore) > 0;
}

bool Physics::CheckCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask, QTI triggers,
                           const SceneObject* ignore) {
    Collider* found = nullptr;
    return World().OverlapCapsuleNonAlloc(point1, point2, radius, &found, 1, layerMask, triggers, ignore) > 0;
}

Vec3 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(Vec3 gravity) {
    World().SetGravity(gravity);
}
bool Physics::QueriesHitTriggers() {
    return World().QueriesHitTriggers();
}
// Set for the whole world, unlike the triggers argument, which each query takes for itself.
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return World().IsCollisionIgnored(a, b);
}
// True means the layers pass through each other, the reverse of CollisionFilter::SetLayersCollide,
// where true makes them meet. Layers belong in 0..31: the filter's lookup keeps five bits, so it
// would read 33 as 1.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().IsLayerCollisionIgnored(layerA, layerB);
}
// Call this after moving objects and before querying them within the same step. A collider added
// at x = 0 and then moved to x = 5 is otherwise still found at 0 until the next physics step.
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace varn
