#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace varn {

// Bullet's dynamic-tree broadphase with the static colliders kept in a tree of their own.
//
// Two static colliders never meet (the world's pair filter refuses any pair without a body),
// yet the standard broadphase keeps them in one tree with the bodies that fell asleep and,
// as each one is added, looks for every collider it overlaps: a crowd of static colliders
// standing in one place costs the square of its size to create (30,000 trigger volumes at
// one point took half a minute). Here a static collider is searched against the moving and
// sleeping things only, and those are searched against the static tree as well as their own.
// Queries (rays, sweeps, boxes) look in all three trees.
//
// A static collider is a plain collision object flagged static and not kinematic; bodies
// (also kinematic ones) and the triggers that ride them stay in Bullet's own two trees.
class SplitBroadphase : public btDbvtBroadphase {
public:
    SplitBroadphase();
    ~SplitBroadphase() override;
    SplitBroadphase(const SplitBroadphase&) = delete;
    SplitBroadphase& operator=(const SplitBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    int StaticCount() const { return statics_.m_leaves; }

private:
    // Marks the proxies of the static tree (Bullet's stages are 0..STAGECOUNT).
    static constexpr int kStaticStage = STAGECOUNT + 1;
    static bool IsStaticObject(const void* userPtr);
    static bool InStaticTree(const btBroadphaseProxy* proxy);
    // Adds a pair for every proxy of the tree whose box overlaps the proxy's leaf.
    void PairWithTree(btDbvtProxy& proxy, const btDbvt& tree);

    btDbvt statics_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    int staticsToOptimize_ = 0;
};

}  // namespace varn
