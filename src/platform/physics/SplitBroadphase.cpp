#include "platform/physics/SplitBroadphase.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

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

// Every static collider of the leaves the search meets, handed to a visitor.
template <class Visit>
struct StaticLeaves : btDbvt::ICollide {
    Visit visit;
    explicit StaticLeaves(Visit v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override { SplitBroadphase::VisitStaticLeaf(leaf, visit); }
};

}  // namespace

std::size_t SplitBroadphase::BoxKeyHash::operator()(const BoxKey& key) const {
    // Coordinates of a grid share most of their bits: every word is mixed into all of them.
    std::uint64_t hash = 0;
    for (std::uint32_t word : key) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash);
}

SplitBroadphase::BoxKey SplitBroadphase::KeyOf(const btVector3& aabbMin, const btVector3& aabbMax) {
    BoxKey key{};
    const float values[6] = {aabbMin.x(), aabbMin.y(), aabbMin.z(), aabbMax.x(), aabbMax.y(), aabbMax.z()};
    std::memcpy(key.data(), values, sizeof(values));
    return key;
}

SplitBroadphase::Bucket& SplitBroadphase::BucketOf(const btDbvtProxy& proxy) const {
    return *buckets_.find(KeyOf(proxy.m_aabbMin, proxy.m_aabbMax))->second;
}

void SplitBroadphase::Join(btDbvtProxy& proxy) {
    const BoxKey key = KeyOf(proxy.m_aabbMin, proxy.m_aabbMax);
    std::unique_ptr<Bucket>& slot = buckets_[key];
    if (!slot) {
        // Its leaf waits for the next query or step (see PlacePendingLeaves).
        slot = std::make_unique<Bucket>();
        pendingKeys_.push_back(key);
    }
    Bucket& bucket = *slot;
    proxy.leaf = bucket.leaf;
    proxy.links[0] = nullptr;
    proxy.links[1] = bucket.first;
    if (bucket.first != nullptr) bucket.first->links[0] = &proxy;
    bucket.first = &proxy;
    ++bucket.count;
    ++staticCount_;
}

void SplitBroadphase::Leave(btDbvtProxy& proxy) {
    Bucket& bucket = BucketOf(proxy);
    if (proxy.links[0] != nullptr) proxy.links[0]->links[1] = proxy.links[1];
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    if (bucket.first == &proxy) bucket.first = proxy.links[1];
    proxy.links[0] = proxy.links[1] = nullptr;
    --staticCount_;
    if (--bucket.count > 0) return;
    if (bucket.leaf != nullptr) statics_.remove(bucket.leaf);
    buckets_.erase(KeyOf(proxy.m_aabbMin, proxy.m_aabbMax));
}

void SplitBroadphase::ForgetOwnBox(const btBroadphaseProxy& proxy) {
    auto found = ownBoxes_.find(KeyOf(proxy.m_aabbMin, proxy.m_aabbMax));
    if (found != ownBoxes_.end() && --found->second <= 0) ownBoxes_.erase(found);
}

void SplitBroadphase::PlacePendingLeaves() {
    if (pendingKeys_.empty()) return;
    // Colliders are mostly created in rows and grids, and the tree grows such runs into deep
    // branches: the leaves go in shuffled (the same way on every run), and a large batch is
    // rebalanced as a whole.
    std::minstd_rand order(static_cast<std::uint32_t>(pendingKeys_.size()));
    std::shuffle(pendingKeys_.begin(), pendingKeys_.end(), order);
    int placed = 0;
    for (const BoxKey& key : pendingKeys_) {
        auto found = buckets_.find(key);
        if (found == buckets_.end() || found->second->leaf != nullptr) continue;
        Bucket& bucket = *found->second;
        const btDbvtProxy& first = *bucket.first;
        bucket.leaf = statics_.insert(btDbvtVolume::FromMM(first.m_aabbMin, first.m_aabbMax), &bucket);
        for (btDbvtProxy* proxy = bucket.first; proxy != nullptr; proxy = proxy->links[1]) proxy->leaf = bucket.leaf;
        ++placed;
    }
    pendingKeys_.clear();
    // Top-down all the way (Bullet's bottom-up finish costs the cube of its group size).
    if (placed > kRebalanceBatch && placed * 4 > statics_.m_leaves) statics_.optimizeTopDown(2);
    staticsToOptimize_ = statics_.m_leaves;
}

SplitBroadphase::SplitBroadphase() {
    stack_.reserve(btDbvt::SIMPLE_STACKSIZE);
}

SplitBroadphase::~SplitBroadphase() = default;

void SplitBroadphase::ReservePairs(int pairs) {
    // The cache has no way to reserve: it grows as pairs are added, and keeps its room when
    // they go. Stand-in proxies, numbered far above any real one, make and remove the pairs.
    constexpr int kFirstStandIn = 1 << 30;
    std::vector<btBroadphaseProxy> ends(static_cast<std::size_t>(pairs) + 1);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        ends[i].m_uniqueId = kFirstStandIn + static_cast<int>(i);
        ends[i].m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        ends[i].m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    for (int i = 0; i < pairs; ++i) m_paircache->addOverlappingPair(&ends[i], &ends[i + 1]);
    for (int i = 0; i < pairs; ++i) m_paircache->removeOverlappingPair(&ends[i], &ends[i + 1], nullptr);
}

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
    tree.collideTVNoStackAlloc(tree.m_root, btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), stack_, collector);
}

void SplitBroadphase::PairWithStatics(btDbvtProxy& proxy) {
    PlacePendingLeaves();
    if (statics_.m_root == nullptr) return;
    btOverlappingPairCache& pairs = *m_paircache;
    int& newPairs = m_newpairs;
    auto pair = [&](btDbvtProxy* other) {
        pairs.addOverlappingPair(&proxy, other);
        ++newPairs;
    };
    StaticLeaves<decltype(pair)> leaves(pair);
    statics_.collideTVNoStackAlloc(statics_.m_root, proxy.leaf->volume, stack_, leaves);
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    if (!IsStaticObject(userPtr)) {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        if (!m_deferedcollide) PairWithStatics(*proxy);
        return proxy;
    }
    int& sameBox = ownBoxes_[KeyOf(aabbMin, aabbMax)];
    if (sameBox == 0) {
        // The first static collider of a box goes where Bullet puts it.
        ++sameBox;
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kStaticStage;
    proxy->m_uniqueId = ++m_gid;
    Join(*proxy);
    // Only moving and sleeping things: never the other static colliders.
    PairWithTree(*proxy, m_sets[0]);
    PairWithTree(*proxy, m_sets[1]);
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    if (!InStaticTree(absproxy)) {
        if (IsStaticObject(absproxy->m_clientObject)) ForgetOwnBox(*absproxy);
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    Leave(*proxy);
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
        Leave(*proxy);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        Join(*proxy);
        m_needcleanup = true;
        PairWithTree(*proxy, m_sets[0]);
        PairWithTree(*proxy, m_sets[1]);
        return;
    }
    if (IsStaticObject(proxy->m_clientObject)) {
        // A static collider in Bullet's trees (the first of its box) stays there.
        if (proxy->m_aabbMin == aabbMin && proxy->m_aabbMax == aabbMax) {
            btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
            return;
        }
        ForgetOwnBox(*proxy);
        ++ownBoxes_[KeyOf(aabbMin, aabbMax)];
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Bullet searches its own trees only when the box left its margin (it then asks for a
    // clean-up of the pairs); the static tree is searched on the same occasions.
    const bool cleanupAsked = m_needcleanup;
    m_needcleanup = false;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    const bool searched = m_needcleanup;
    m_needcleanup = cleanupAsked || searched;
    if (searched && !m_deferedcollide) PairWithStatics(*proxy);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    PlacePendingLeaves();
    if (statics_.m_root == nullptr) return;
    auto visit = [&rayCallback](btDbvtProxy* proxy) { rayCallback.process(proxy); };
    StaticLeaves<decltype(visit)> leaves(visit);
    statics_.rayTestInternal(statics_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], leaves);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    PlacePendingLeaves();
    if (statics_.m_root == nullptr) return;
    auto visit = [&callback](btDbvtProxy* proxy) { callback.process(proxy); };
    StaticLeaves<decltype(visit)> leaves(visit);
    statics_.collideTVNoStackAlloc(statics_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), stack_, leaves);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Bullet's clean-up of pairs reads every proxy's leaf.
    PlacePendingLeaves();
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
    if (staticCount_ > 0) return;
    ownBoxes_.clear();
    statics_.clear();
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace varn
