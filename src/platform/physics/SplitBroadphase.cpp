#include "platform/physics/SplitBroadphase.h"

#include <algorithm>
#include <new>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace varn {
namespace {

// Each leaf the search meets becomes a pair with the proxy searched for.
struct PairCollector : btDbvt::ICollide {
    btOverlappingPairCache& pairs;
    btDbvtProxy& proxy;
    int& newPairs;
    PairCollector(btOverlappingPairCache& cache, btDbvtProxy& searched, int& counter)
        : pairs(cache), proxy(searched), newPairs(counter) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == &proxy) return;
        pairs.addOverlappingPair(&proxy, other);
        ++newPairs;
    }
};

struct RayLeaves : btDbvt::ICollide {
    btBroadphaseRayCallback& callback;
    explicit RayLeaves(btBroadphaseRayCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct BoxLeaves : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit BoxLeaves(btBroadphaseAabbCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

}  // namespace

SplitBroadphase::SplitBroadphase() {
    stack_.reserve(btDbvt::SIMPLE_STACKSIZE);
}

SplitBroadphase::~SplitBroadphase() = default;

bool SplitBroadphase::IsStaticObject(const void* userPtr) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (object == nullptr || object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return false;
    const int flags = object->getCollisionFlags();
    return (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 && (flags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0;
}

bool SplitBroadphase::InStaticTree(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == kStaticStage;
}

void SplitBroadphase::PairWithTree(btDbvtProxy& proxy, const btDbvt& tree) {
    if (tree.m_root == nullptr) return;
    PairCollector collector(*m_paircache, proxy, m_newpairs);
    tree.collideTVNoStackAlloc(tree.m_root, proxy.leaf->volume, stack_, collector);
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    if (!IsStaticObject(userPtr)) {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        if (!m_deferedcollide) PairWithTree(*proxy, statics_);
        return proxy;
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kStaticStage;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = statics_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    staticsToOptimize_ = statics_.m_leaves;
    // Only moving and sleeping things: never the other static colliders.
    PairWithTree(*proxy, m_sets[0]);
    PairWithTree(*proxy, m_sets[1]);
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    if (!InStaticTree(absproxy)) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    statics_.remove(proxy->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (InStaticTree(proxy)) {
        // Awake static colliders are handed their unchanged box every step.
        if (proxy->m_aabbMin == aabbMin && proxy->m_aabbMax == aabbMax) return;
        btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
        statics_.update(proxy->leaf, volume);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        m_needcleanup = true;
        PairWithTree(*proxy, m_sets[0]);
        PairWithTree(*proxy, m_sets[1]);
        return;
    }
    // Bullet searches its own trees only when the box left its margin (it then asks for a
    // clean-up of the pairs); the static tree is searched on the same occasions.
    const bool cleanupAsked = m_needcleanup;
    m_needcleanup = false;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    const bool searched = m_needcleanup;
    m_needcleanup = cleanupAsked || searched;
    if (searched && !m_deferedcollide) PairWithTree(*proxy, statics_);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    if (statics_.m_root == nullptr) return;
    RayLeaves leaves(rayCallback);
    statics_.rayTestInternal(statics_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], leaves);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    if (statics_.m_root == nullptr) return;
    BoxLeaves leaves(callback);
    statics_.collideTVNoStackAlloc(statics_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), stack_, leaves);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The static tree is tidied a little each step, as Bullet tidies its own.
    if (staticsToOptimize_ > 0) {
        const int passes = 1 + (statics_.m_leaves * m_fupdates) / 100;
        statics_.optimizeIncremental(passes);
        staticsToOptimize_ = std::max(0, staticsToOptimize_ - passes);
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (statics_.m_root == nullptr) return;
    const btDbvtVolume& bounds = statics_.m_root->volume;
    if (m_sets[0].m_root == nullptr && m_sets[1].m_root == nullptr) {
        aabbMin = bounds.Mins();
        aabbMax = bounds.Maxs();
        return;
    }
    aabbMin.setMin(bounds.Mins());
    aabbMax.setMax(bounds.Maxs());
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet starts afresh (numbering proxies from 0) only when nothing is left in it.
    if (statics_.m_leaves > 0) return;
    statics_.clear();
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace varn
