#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace varn {

// Bullet's dispatcher with room made up front for the list of contact manifolds, which it
// otherwise grows (a heap allocation) in whichever step first meets more touching pairs
// than ever before.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration);

    void ReserveManifolds(int count);
};

}  // namespace varn
