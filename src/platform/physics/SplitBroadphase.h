#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace varn {

// Bullet's dynamic-tree broadphase with a tree of its own for static colliders that repeat
// the box of another one.
//
// Two static colliders never meet (the world's pair filter refuses any pair without a body),
// yet the standard broadphase, as each collider is added, looks for every collider it
// overlaps, and its tree grows equal boxes into a chain as deep as their number: a crowd of
// trigger volumes standing in one place cost the square of its size to create (30,000 at one
// point took half a minute). The first static collider of a box goes where Bullet puts it, so
// a world without such repeats is stepped exactly as Bullet alone would (the same pairs in the
// same order). The others of that box share one leaf of the static tree, which is searched
// against moving and sleeping things only, and those are searched against it as well as
// against their own trees. Queries (rays, sweeps, boxes) look in all three trees.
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

    int StaticCount() const { return staticCount_; }

    // Grows the pair cache to room for this many pairs now: it doubles its list and its hash
    // tables (a heap allocation) in whichever step first finds more pairs than ever before.
    // Call before the world installs its pair filter.
    void ReservePairs(int pairs);

    // Hands every static collider of a leaf of the static tree to the visitor.
    template <class Visit>
    static void VisitStaticLeaf(const btDbvtNode* leaf, Visit& visit) {
        for (btDbvtProxy* proxy = static_cast<const Bucket*>(leaf->data)->first; proxy != nullptr;) {
            btDbvtProxy* next = proxy->links[1];
            visit(proxy);
            proxy = next;
        }
    }

private:
    // The static colliders of one box, linked through their proxies' links; their leaf is the
    // bucket's (null until it is placed), and its data the bucket.
    struct Bucket {
        btDbvtNode* leaf = nullptr;
        btDbvtProxy* first = nullptr;
        int count = 0;
    };
    using BoxKey = std::array<std::uint32_t, 6>;
    struct BoxKeyHash {
        std::size_t operator()(const BoxKey& key) const;
    };
    static BoxKey KeyOf(const btVector3& aabbMin, const btVector3& aabbMax);
    Bucket& BucketOf(const btDbvtProxy& proxy) const;
    void Join(btDbvtProxy& proxy);
    void Leave(btDbvtProxy& proxy);

    // Marks the proxies of the static tree (Bullet's stages are 0..STAGECOUNT).
    static constexpr int kStaticStage = STAGECOUNT + 1;
    static bool IsStaticObject(const void* userPtr);
    static bool InStaticTree(const btBroadphaseProxy* proxy);
    // Adds a pair for every proxy of the tree whose box overlaps the proxy's leaf.
    void PairWithTree(btDbvtProxy& proxy, const btDbvt& tree);
    // The same against the static tree, every collider of each bucket met.
    void PairWithStatics(btDbvtProxy& proxy);
    // New buckets get their leaves in one batch, before anything reads the static tree.
    void PlacePendingLeaves();
    // A static collider in Bullet's own trees leaves its box's count.
    void ForgetOwnBox(const btBroadphaseProxy& proxy);
    static constexpr int kRebalanceBatch = 64;

    btDbvt statics_;
    std::unordered_map<BoxKey, std::unique_ptr<Bucket>, BoxKeyHash> buckets_;
    std::vector<BoxKey> pendingKeys_;
    // How many static colliders of each box are in Bullet's own trees (more than one only
    // after one was moved onto the box of another).
    std::unordered_map<BoxKey, int, BoxKeyHash> ownBoxes_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    int staticCount_ = 0;
    int staticsToOptimize_ = 0;
};

}  // namespace varn
