#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace varn {

// Bullet's dispatcher with room made up front for the list of contact manifolds, which it
// otherwise grows (a heap allocation) in whichever step first meets more touching pairs
// than ever before.
//
// It also leaves out the narrowphase of trigger overlaps that nobody hears: a pair with a
// trigger in it pushes nothing, so when no component on either side (its collider's object,
// the object of the body it moves with, any part of a body) overrides a contact hook, its
// contact points would only feed callbacks that are never made. The question is asked again
// on every step from counts the objects keep, so a listener that joins while the two overlap
// hears them from the next step on, beginning with an enter.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration);

    void ReserveManifolds(int count);

    // Whether the contacts of two objects in the world would reach nobody.
    static bool Unheard(const btCollisionObject& a, const btCollisionObject& b);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    // Room for one pair's manifolds while they are emptied (the simulation runs on one thread).
    static inline btManifoldArray manifolds_;
};

}  // namespace varn
