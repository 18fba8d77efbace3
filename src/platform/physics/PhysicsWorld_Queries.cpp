// Ray, shape and overlap queries against the colliders in the world.

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn {

// Answers rays, shape casts and overlap tests by running Bullet's own queries with callbacks that
// filter and collect the hits. The public methods check their input, build a shape or a Query and
// hand it to RayCast, CastShape or Overlap. Those first build pending colliders, then let
// QueryFilter reject candidates before and after the close test, while HitList or a small sink
// gathers the results. The shape queries share one probe object, and CastShape also uses a shared
// scratch list, so they must not run inside one another.
struct PhysicsWorld::Query {
    const btConvexShape* shape = nullptr;  // null for a ray
    // A ray uses only the origins of the two poses. A cast has the same rotation in both, so the
    // shape slides without turning.
    btTransform from;
    btTransform to;
    // Unit length, so that distance times direction leads from the start to the end.
    Vec3 direction;
    float distance = 0.0f;
    int layerMask = kAllLayers;
    // Already settled by HitsTriggers, so the filter needs no world setting.
    bool triggers = true;
    const SceneObject* ignore = nullptr;
};

// Which colliders a query may report: on a layer of the mask, triggers only when asked, and
// none on the caster's own object or below it. Bullet asks before it looks closer at a
// candidate, so leaving the caster out here spares the narrow phase (a shape cast that starts
// inside the caster's own capsule would otherwise solve that penetration every time).
class PhysicsWorld::QueryFilter {
public:
    QueryFilter(int layerMask, bool triggers, const SceneObject* ignore)
        : mask_(layerMask), triggers_(triggers), ignore_(ignore) {}

    // The flag and the layer are tested first, and the walk up the object's parents comes last.
    bool Admits(const ColliderRecord& record) const {
        return (triggers_ || !record.isTrigger) && LayerInMask(record.object->Layer(), mask_) &&
               !Ignored(*record.object);
    }
    // Bodies made of several colliders are admitted whole and sorted out hit by hit.
    bool AdmitsObject(const btCollisionObject* object) const {
        // The user index tells which record type the user pointer leads to, so neither cast may be
        // made before its tag is checked.
        if (object->getUserIndex() == kColliderObjectTag) {
            return Admits(*static_cast<const ColliderRecord*>(object->getUserPointer()));
        }
        if (object->getUserIndex() == kBodyObjectTag) {
            const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
            // Every part of a body sits on the body's object or below it.
            if (Ignored(body->rigidbody->Object())) return false;
            // A body with one collider can be decided here. Without a sole collider it passes, and
            // the collectors call Admits for the collider of each hit.
            return body->sole == nullptr || Admits(*body->sole);
        }
        // Objects with neither tag have no collider to report.
        return false;
    }

private:
    bool Ignored(const SceneObject& object) const {
        return ignore_ != nullptr && (&object == ignore_ || object.IsDescendantOf(*ignore_));
    }
    int mask_;
    bool triggers_;
    const SceneObject* ignore_;
};

namespace {

// The caller's hit buffer, kept sorted by distance with one entry per collider (nearest wins);
// when full, a nearer hit pushes the farthest out. Equal distances keep their arrival order.
class HitList {
public:
    // The buffer stays the caller's. It may be null when the capacity is 0, as Add then returns
    // before touching it.
    HitList(RaycastHit* hits, int capacity) : hits_(hits), capacity_(capacity) {}

    void Add(const RaycastHit& hit) {
        // One collider can be hit more than once, for example on several triangles of a mesh.
        for (int i = 0; i < count_; ++i) {
            if (hits_[i].collider != hit.collider) continue;
            if (!(hit.distance < hits_[i].distance)) return;
            // The old entry is taken out and the hit inserted again below, since being nearer may
            // move it forward. This also frees a slot, so a full list does not lose another
            // collider.
            RemoveAt(i);
            break;
        }
        if (count_ == capacity_) {
            // The test for capacity 0 comes first, or the index would be -1. With two slots
            // holding distances 1 and 3, a hit at 2 replaces the 3 and a hit at 5 is dropped.
            if (capacity_ == 0 || !(hit.distance < hits_[count_ - 1].distance)) return;
            --count_;
        }
        int at = count_;
        // Farther entries move back one place. The strict comparison stops at an equal distance,
        // which leaves the newcomer behind it.
        while (at > 0 && hit.distance < hits_[at - 1].distance) {
            hits_[at] = hits_[at - 1];
            --at;
        }
        hits_[at] = hit;
        ++count_;
    }
    int Count() const { return count_; }
    bool Full() const { return count_ == capacity_; }
    float Farthest() const { return count_ > 0 ? hits_[count_ - 1].distance : 0.0f; }

private:
    void RemoveAt(int index) {
        for (int i = index; i + 1 < count_; ++i) hits_[i] = hits_[i + 1];
        --count_;
    }
    RaycastHit* hits_;
    int capacity_;
    int count_ = 0;
};

// Bullet puts the child number of a compound shape in the triangle index, and passes no info for
// shapes without parts.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

// Receives the hits of one ray. The fraction it returns tells Bullet how much of the ray still
// matters: shortened to each hit when only the nearest is wanted, otherwise left alone so that
// farther hits keep arriving.
template <class Filter>
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Filter& filter, HitList& hits, bool nearestOnly, const btVector3& from, const btVector3& to,
                 float distance)
        : filter_(filter), hits_(hits), nearestOnly_(nearestOnly), from_(from), to_(to), distance_(distance) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AdmitsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderRecord* record = ResolveCollider(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // A rejected hit leaves the fraction as it was, so a collider behind it can still be
        // found.
        if (record == nullptr || !filter_.Admits(*record)) return m_closestHitFraction;
        // Bullet says whether the normal is already in world space; if not, the object's rotation
        // is applied.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        // Point and distance come from the same fraction: 0.25 of a ray from x = 0 to x = 10 gives
        // the point 2.5 and the distance 2.5.
        hit.point = ToVec3(from_.lerp(to_, result.m_hitFraction));
        hit.normal = ToVec3(normal.normalized());
        hit.distance = result.m_hitFraction * distance_;
        hit.collider = record->collider;
        hits_.Add(hit);
        // Bullet's hasHit goes by this field, and a callback that overrides this method has to set
        // it.
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    // The filter and the list are held by reference, so both must outlive the trace.
    const Filter& filter_;
    HitList& hits_;
    bool nearestOnly_;
    btVector3 from_;
    btVector3 to_;
    float distance_;
};

// The counterpart of RayCollector for a moving shape. It also leaves out the colliders found at
// the start, which CastShape has put in the list beforehand.
template <class Filter>
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const Filter& filter, HitList& hits, bool nearestOnly, float distance,
                   const std::vector<ColliderRecord*>& startInside)
        : filter_(filter), hits_(hits), nearestOnly_(nearestOnly), distance_(distance), startInside_(startInside) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AdmitsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderRecord* record = ResolveCollider(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (record == nullptr || !filter_.Admits(*record)) return m_closestHitFraction;
        // Already reported at distance 0.
        if (std::find(startInside_.begin(), startInside_.end(), record) != startInside_.end()) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        // For a sweep Bullet gives this point in world space, despite the field's name.
        hit.point = ToVec3(result.m_hitPointLocal);
        hit.normal = ToVec3(normal.normalized());
        // This is how far the shape has travelled, not how far away the point is: a sphere of
        // radius 0.5 moving straight at a wall 3 units off stops at about 2.5.
        hit.distance = result.m_hitFraction * distance_;
        hit.collider = record->collider;
        hits_.Add(hit);
        if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    const Filter& filter_;
    HitList& hits_;
    bool nearestOnly_;
    float distance_;
    const std::vector<ColliderRecord*>& startInside_;
};

// Reports what a shape at rest touches on one child of a body made of several colliders, handing
// each contact point to the query's callback with the child as the first object, the way Bullet's
// own bridge between a contact test and its callback does.
class ChildContactResult : public btManifoldResult {
public:
    ChildContactResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* body,
                       btCollisionWorld::ContactResultCallback& callback)
        : btManifoldResult(probe, body), callback_(callback) {}

    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
        // The manifold follows the order in which the algorithm was created, child first, while
        // this result was set up with the probe first. Comparing the two tells which wrapper
        // belongs to which side of the point.
        const bool swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        // The given point lies on B, and A's is found along the normal. With B's point at height
        // 0, an upward normal and a depth of -0.1, A's is at -0.1.
        const btVector3 pointA = pointInWorld + normalOnBInWorld * depth;
        const btCollisionObjectWrapper* first = swapped ? m_body1Wrap : m_body0Wrap;
        const btCollisionObjectWrapper* second = swapped ? m_body0Wrap : m_body1Wrap;
        btManifoldPoint point(first->getCollisionObject()->getWorldTransform().invXform(pointA),
                              second->getCollisionObject()->getWorldTransform().invXform(pointInWorld),
                              normalOnBInWorld, depth);
        point.m_positionWorldOnA = pointA;
        point.m_positionWorldOnB = pointInWorld;
        // Part and child numbers are exchanged along with the wrappers, or a hit would be credited
        // to the wrong side's child.
        point.m_partId0 = swapped ? m_partId1 : m_partId0;
        point.m_partId1 = swapped ? m_partId0 : m_partId1;
        point.m_index0 = swapped ? m_index1 : m_index0;
        point.m_index1 = swapped ? m_index0 : m_index1;
        // Passed on at once without being stored in a manifold, so the callback may hear of the
        // same child several times.
        callback_.addSingleResult(point, first, point.m_partId0, point.m_index0, second, point.m_partId1,
                                  point.m_index1);
    }

private:
    btCollisionWorld::ContactResultCallback& callback_;
};

// Bullet's compound algorithm, made afresh for every contact test, puts its tables of child
// algorithms on the heap; a shape at rest against a body of several colliders is therefore tested
// here child by child, in the order and with the tests that algorithm uses, so a query allocates
// nothing and finds exactly what Bullet would.
class CompoundContact : public btDbvt::ICollide {
public:
    // The body's shape must be a compound, as the cast below relies on it; OverlapCollector checks
    // that before making one.
    CompoundContact(btCollisionWorld& world, const btCollisionObject& probe, const btCollisionObject& body,
                    btCollisionWorld::ContactResultCallback& callback)
        : world_(world),
          compound_(*static_cast<const btCompoundShape*>(body.getCollisionShape())),
          probeWrap_(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1, -1),
          bodyWrap_(nullptr, body.getCollisionShape(), &body, body.getWorldTransform(), -1, -1),
          result_(&probeWrap_, &bodyWrap_, callback) {}

    void Run() {
        if (compound_.getNumChildShapes() == 0) return;
        const btDbvt* tree = compound_.getDynamicAabbTree();
        // A compound may be built without a tree, and then each child is tried in turn.
        if (tree == nullptr) {
            for (int i = 0; i < compound_.getNumChildShapes(); ++i) TestChild(i);
            return;
        }
        // The tree holds its boxes in the body's space, so the probe is brought there before its
        // bounds are taken.
        const btTransform probeInBody = bodyWrap_.getWorldTransform().inverse() * probeWrap_.getWorldTransform();
        btVector3 low;
        btVector3 high;
        probeWrap_.getCollisionShape()->getAabb(probeInBody, low, high);
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(low, high);
        // Calls Process for each leaf whose box meets the probe's bounds, using the kept stack in
        // place of a new one.
        tree->collideTVNoStackAlloc(tree->m_root, bounds, Stack(), *this);
    }
    void Process(const btDbvtNode* leaf) override { TestChild(leaf->dataAsInt); }

private:
    // Kept between queries: the tree walk reuses its capacity.
    static btAlignedObjectArray<const btDbvtNode*>& Stack() {
        // One stack per thread, so walks on different threads do not disturb each other. Process
        // must not start another walk on the same thread, as it would overwrite the one in
        // progress.
        static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
        return stack;
    }
    void TestChild(int index) {
        const btCollisionShape* child = compound_.getChildShape(index);
        const btTransform childPose = bodyWrap_.getWorldTransform() * compound_.getChildTransform(index);
        btVector3 childLow;
        btVector3 childHigh;
        child->getAabb(childPose, childLow, childHigh);
        btVector3 probeLow;
        btVector3 probeHigh;
        probeWrap_.getCollisionShape()->getAabb(probeWrap_.getWorldTransform(), probeLow, probeHigh);
        // Bullet's global hook for refusing pairs of child shapes is respected here too.
        if (gCompoundChildShapePairCallback != nullptr &&
            !gCompoundChildShapePairCallback(probeWrap_.getCollisionShape(), child)) {
            return;
        }
        // The tree compared boxes in the body's space, and without a tree nothing has been
        // compared yet. This test in world space drops children that cannot touch before an
        // algorithm is made for them.
        if (!TestAabbAgainstAabb2(childLow, childHigh, probeLow, probeHigh)) return;
        // Stands for the child with its own shape and pose but still names the body as its
        // collision object. The child's index goes with it so that the collider can be resolved
        // later.
        btCollisionObjectWrapper childWrap(&bodyWrap_, child, bodyWrap_.getCollisionObject(), childPose, -1, index);
        btDispatcher& dispatcher = *world_.getDispatcher();
        // Null for the manifold lets the algorithm obtain its own, and the last argument asks for
        // one that reports contact points.
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&childWrap, &probeWrap_, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (algorithm == nullptr) return;
        // Contact points have to name the child and not the whole compound. The body's wrapper is
        // put back afterwards, because childWrap ends with this call.
        result_.setBody1Wrap(&childWrap);
        result_.setShapeIdentifiersB(-1, index);
        algorithm->processCollision(&childWrap, &probeWrap_, world_.getDispatchInfo(), &result_);
        result_.setBody1Wrap(&bodyWrap_);
        // The dispatcher provides the memory, so the destructor is called by hand and the memory
        // is then given back to the dispatcher; delete would not fit here.
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

    btCollisionWorld& world_;
    const btCompoundShape& compound_;
    btCollisionObjectWrapper probeWrap_;
    btCollisionObjectWrapper bodyWrap_;
    // Declared after both wrappers because members are initialised in order of declaration and
    // this one is given their addresses.
    ChildContactResult result_;
};

// Every collider that a shape at rest overlaps, once each, in the order Bullet finds them.
template <class Filter, class Sink>
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const Filter& filter, btCollisionWorld& world, const btCollisionObject& probe, Sink& sink)
        : filter_(filter), world_(world), probe_(probe), sink_(sink) {}

    // Bodies of several colliders are tested here, child by child (see CompoundContact), and
    // left out of Bullet's own test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.AdmitsObject(object)) return false;
        if (!object->getCollisionShape()->isCompound()) return true;
        // The cast is needed because Bullet declares needsCollision const, while reporting a
        // contact goes through a method that is not.
        CompoundContact contact(world_, probe_, *object, const_cast<OverlapCollector&>(*this));
        contact.Run();
        // The children have been tested by now. Returning true would have Bullet test the compound
        // a second time.
        return false;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports near misses. A gap of up to 0.0001 still counts as overlapping, so
        // shapes that just touch are found.
        if (point.getDistance() > kOverlapSlop) return 0;
        // The probe can be on either side: ChildContactResult puts the child first, and Bullet's
        // own test may order the pair differently.
        const bool firstIsProbe = wrap0->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = firstIsProbe ? wrap1 : wrap0;
        // A record attached to the shape itself is used first; otherwise the object and the child
        // index lead to it.
        auto* record = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        if (record == nullptr) record = ResolveCollider(other->getCollisionObject(), firstIsProbe ? index1 : index0);
        // Several contact points may bring the same collider here, so the sinks drop repeats.
        if (record != nullptr && filter_.Admits(*record)) sink_(record);
        return 0;
    }

private:
    static constexpr float kOverlapSlop = 1e-4f;
    const Filter& filter_;
    btCollisionWorld& world_;
    const btCollisionObject& probe_;
    Sink& sink_;
};

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// btBoxShape's rounded margin must fit inside the box, or small boxes grow.
void FitMargin(btBoxShape& box, const btVector3& half) {
    // The margin is the smallest half extent, but at most 0.04: a half size of (0.5, 0.02, 0.5)
    // gets 0.02, and (1, 1, 1) gets 0.04.
    box.setMargin(std::min(0.04f, half.minAxis() == 0 ? half.x() : half[half.minAxis()]));
}

// Signs are dropped and flat sides get a little thickness, so (-1, 0, 2) becomes (1, 0.0001, 2)
// and Bullet never sees an empty box.
btVector3 BoxHalfExtents(Vec3 half) {
    return btVector3(std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
                     std::max(std::fabs(half.z), 1e-4f));
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void PhysicsWorld::PrepareForQuery() {
    // Colliders still waiting to be built are added first, so a query also finds those created
    // since the last step.
    BuildPending();
}

// Ignore and Collide override the world's setting; any other value follows it.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        default:
            return queriesHitTriggers_;
    }
}

// Reports the first problem found under the name of the public method and returns false. The
// callers then answer as if nothing had been hit.
bool PhysicsWorld::ValidateCast(const char* query, Vec3 origin, Vec3 direction, float maxDistance, float radius) const {
    std::string problem;
    if (!IsFinite(origin)) {
        problem = "the origin is not a finite point";
    } else if (!IsFinite(direction) || direction.SqrLength() < 1e-12f) {
        // The limit is on the squared length, so a direction shorter than a millionth is refused
        // before it is normalised.
        problem = "the direction is zero or not finite";
    } else if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        // NaN needs its own test, since comparing it with 0 is false. Infinity is accepted because
        // the callers cap the distance.
        problem = "maxDistance " + std::to_string(maxDistance) + " is below 0";
    } else if (!std::isfinite(radius) || radius < 0.0f) {
        problem = "radius " + std::to_string(radius) + " is below 0 or not finite";
    }
    if (problem.empty()) return true;
    Log::Error(std::string("Physics.") + query + ": " + problem);
    return false;
}

namespace {
bool ValidateBuffer(const char* query, const void* results, int capacity) {
    // A null buffer is accepted only with a capacity of 0, where nothing is written.
    if (capacity >= 0 && (results != nullptr || capacity == 0)) return true;
    Log::Error(std::string("Physics.") + query + ": the result buffer is missing or its capacity " +
               std::to_string(capacity) + " is below 0");
    return false;
}
}  // namespace

// With nearestOnly the ray shrinks as hits arrive, and callers pass room for one. Otherwise the
// list keeps the nearest hits that fit. The count returned is never above the capacity.
int PhysicsWorld::RayCast(const Query& query, RaycastHit* results, int capacity, bool nearestOnly) {
    // Bullet cannot trace a ray of no length (it divides by it).
    if (!(query.distance > 0.0f)) return 0;
    PrepareForQuery();
    const QueryFilter filter(query.layerMask, query.triggers, query.ignore);
    HitList hits(results, capacity);
    RayCollector<QueryFilter> collector(filter, hits, nearestOnly, query.from.getOrigin(), query.to.getOrigin(),
                                        query.distance);
    world_->rayTest(query.from.getOrigin(), query.to.getOrigin(), collector);
    return hits.Count();
}

// Works in two passes: a contact test at the start pose, then a sweep along the path. Both use the
// same filter and the same hit list, so the limit and the order hold across them.
int PhysicsWorld::CastShape(const Query& query, RaycastHit* results, int capacity, bool nearestOnly) {
    PrepareForQuery();
    const QueryFilter filter(query.layerMask, query.triggers, query.ignore);
    HitList hits(results, capacity);
    // Colliders the shape starts inside: a sweep cannot see them, so they are found first.
    scratch_.clear();
    // Keeps each collider once, in the order found. The sweep below reads the same list, so it
    // must stay unchanged until the cast is done.
    auto gather = [this](ColliderRecord* record) {
        if (std::find(scratch_.begin(), scratch_.end(), record) == scratch_.end()) scratch_.push_back(record);
    };
    // The probe is shared by the shape queries, so its shape and pose are set each time before the
    // contact test. The cast is only for Bullet's signature.
    probe_->setCollisionShape(const_cast<btConvexShape*>(query.shape));
    probe_->setWorldTransform(query.from);
    OverlapCollector<QueryFilter, decltype(gather)> overlaps(filter, *world_, *probe_, gather);
    world_->contactTest(probe_.get(), overlaps);
    for (ColliderRecord* record : scratch_) {
        // A collider touched at the start has no point of entry, so the point is zero and the
        // normal faces back along the cast.
        hits.Add({Vec3::Zero(), -query.direction, 0.0f, record->collider});
        // Nothing can be nearer than distance 0, so the first one found is the answer and the
        // sweep is spared.
        if (nearestOnly) return hits.Count();
    }
    if (!(query.distance > 0.0f)) return hits.Count();  // nothing to sweep beyond the start
    SweepCollector<QueryFilter> sweep(filter, hits, nearestOnly, query.distance, scratch_);
    world_->convexSweepTest(query.shape, query.from, query.to, sweep);
    return hits.Count();
}

// Writes colliders in the order they are found, with no sorting, as an overlap has no distance.
// When more overlap than fit, which ones are kept depends on that order.
int PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask, bool triggers,
                          const SceneObject* ignore, Collider** results, int capacity) {
    PrepareForQuery();
    const QueryFilter filter(layerMask, triggers, ignore);
    int count = 0;
    auto add = [&](ColliderRecord* record) {
        // Further colliders are dropped without notice, so a result equal to the capacity may mean
        // there were more.
        if (count == capacity) return;
        for (int i = 0; i < count; ++i) {
            if (results[i] == record->collider) return;
        }
        results[count++] = record->collider;
    };
    probe_->setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe_->setWorldTransform(pose);
    OverlapCollector<QueryFilter, decltype(add)> collector(filter, *world_, *probe_, add);
    world_->contactTest(probe_.get(), collector);
    return count;
}

// ---------------------------------------------------------------- rays

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, const SceneObject* ignore) {
    // A ray has no thickness, so 0 is passed to satisfy the radius check.
    if (!ValidateCast("Raycast", origin, direction, maxDistance, 0.0f)) return false;
    Query query;
    query.direction = direction.Normalized();
    // An infinite maxDistance is allowed, and the cap keeps the end point below finite.
    query.distance = std::min(maxDistance, kMaxQueryDistance);
    query.from = ToBullet(origin, Quat::Identity());
    query.to = ToBullet(origin + query.direction * query.distance, Quat::Identity());
    query.layerMask = layerMask;
    query.triggers = HitsTriggers(triggers);
    query.ignore = ignore;
    RaycastHit found;
    // The hit goes to a local first, so the caller's variable keeps its value when nothing is
    // found.
    if (RayCast(query, &found, 1, true) == 0) return false;
    hit = found;
    return true;
}

int PhysicsWorld::RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore) {
    if (!ValidateBuffer("RaycastNonAlloc", results, capacity)) return 0;
    if (!ValidateCast("RaycastNonAlloc", origin, direction, maxDistance, 0.0f)) return 0;
    Query query;
    query.direction = direction.Normalized();
    query.distance = std::min(maxDistance, kMaxQueryDistance);
    query.from = ToBullet(origin, Quat::Identity());
    query.to = ToBullet(origin + query.direction * query.distance, Quat::Identity());
    query.layerMask = layerMask;
    query.triggers = HitsTriggers(triggers);
    query.ignore = ignore;
    // Passing false collects beyond the first hit: the caller gets the nearest ones that fit,
    // nearest first.
    return RayCast(query, results, capacity, false);
}

// ---------------------------------------------------------------- shape casts

int PhysicsWorld::Sweep(const char* name, const btConvexShape& shape, Vec3 origin, Quat orientation, Vec3 direction,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore,
                        RaycastHit* results, int capacity, bool nearestOnly) {
    // The radius or extents belong to the shape, which the callers have checked before building
    // it; only the path is checked here.
    if (!ValidateCast(name, origin, direction, maxDistance, 0.0f)) return 0;
    Query query;
    query.shape = &shape;
    query.direction = direction.Normalized();
    query.distance = std::min(maxDistance, kMaxQueryDistance);
    // A quaternion that is not of unit length would distort the pose. Start and end share the
    // normalised one.
    const Quat turn = orientation.Normalized();
    query.from = ToBullet(origin, turn);
    query.to = ToBullet(origin + query.direction * query.distance, turn);
    query.layerMask = layerMask;
    query.triggers = HitsTriggers(triggers);
    query.ignore = ignore;
    return CastShape(query, results, capacity, nearestOnly);
}

namespace {

// Needed before a shape is made, because Sweep sees only the finished shape and can no longer tell
// a bad radius.
bool ValidateRadius(const char* query, float radius) {
    if (std::isfinite(radius) && radius >= 0.0f) return true;
    Log::Error(std::string("Physics.") + query + ": radius " + std::to_string(radius) + " is below 0 or not finite");
    return false;
}

// Serves for positions and for half extents; the second argument names the value in the log.
bool ValidatePoint(const char* query, const char* what, Vec3 point) {
    if (IsFinite(point)) return true;
    Log::Error(std::string("Physics.") + query + ": " + what + " is not a finite vector");
    return false;
}

// A capsule between two sphere centres, as a shape standing on its centre.
struct CapsuleBetween {
    // The length is taken between the sphere centres, as btCapsuleShape expects: (0, 0, 0) and (0,
    // 2, 0) with radius 0.5 give length 2, centre (0, 1, 0) and 3 from tip to tip. Up is turned
    // onto the line between the points because the capsule stands along y.
    CapsuleBetween(Vec3 point1, Vec3 point2, float radius)
        : length((point2 - point1).Length()),
          centre((point1 + point2) * 0.5f),
          turn(Quat::FromToRotation(Vec3::Up(), point2 - point1)),
          capsule(std::max(radius, 1e-4f), length),
          sphere(std::max(radius, 1e-4f)) {}
    // Points that coincide give no direction to stand along, so a sphere takes over. The reference
    // is to a member, so this object must outlive the query.
    const btConvexShape& Shape() const {
        return length > 1e-6f ? static_cast<const btConvexShape&>(capsule) : static_cast<const btConvexShape&>(sphere);
    }
    float length;
    Vec3 centre;
    Quat turn;
    btCapsuleShape capsule;
    btSphereShape sphere;
};

}  // namespace

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore) {
    if (!ValidateRadius("SphereCast", radius)) return false;
    // Radius 0 is valid input and becomes a tiny sphere, so the query still has a solid shape to
    // move.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    RaycastHit found;
    if (Sweep("SphereCast", sphere, origin, Quat::Identity(), direction, maxDistance, layerMask, triggers, ignore,
              &found, 1, true) == 0) {
        return false;
    }
    hit = found;
    return true;
}

int PhysicsWorld::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, RaycastHit* results, int capacity,
                                     float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                     const SceneObject* ignore) {
    // The buffer is checked first, and either failure is logged under this method's own name
    // before any shape is made.
    if (!ValidateBuffer("SphereCastNonAlloc", results, capacity) || !ValidateRadius("SphereCastNonAlloc", radius)) {
        return 0;
    }
    const btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep("SphereCastNonAlloc", sphere, origin, Quat::Identity(), direction, maxDistance, layerMask, triggers,
                 ignore, results, capacity, false);
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           const SceneObject* ignore) {
    if (!ValidatePoint("BoxCast", "halfExtents", halfExtents)) return false;
    // Only finiteness is checked above; negative or zero extents are accepted and put right here.
    const btVector3 half = BoxHalfExtents(halfExtents);
    btBoxShape box(half);
    FitMargin(box, half);
    RaycastHit found;
    if (Sweep("BoxCast", box, center, orientation, direction, maxDistance, layerMask, triggers, ignore, &found, 1,
              true) == 0) {
        return false;
    }
    hit = found;
    return true;
}

int PhysicsWorld::BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results, int capacity,
                                  Quat orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                  const SceneObject* ignore) {
    if (!ValidateBuffer("BoxCastNonAlloc", results, capacity) ||
        !ValidatePoint("BoxCastNonAlloc", "halfExtents", halfExtents)) {
        return 0;
    }
    const btVector3 half = BoxHalfExtents(halfExtents);
    btBoxShape box(half);
    // Must come before the sweep, since the margin is part of the shape Bullet tests.
    FitMargin(box, half);
    return Sweep("BoxCastNonAlloc", box, center, orientation, direction, maxDistance, layerMask, triggers, ignore,
                 results, capacity, false);
}

bool PhysicsWorld::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                               const SceneObject* ignore) {
    if (!ValidateRadius("CapsuleCast", radius) || !ValidatePoint("CapsuleCast", "point1", point1) ||
        !ValidatePoint("CapsuleCast", "point2", point2)) {
        return false;
    }
    // Kept in a local variable for the whole cast, as Shape returns a reference into it.
    const CapsuleBetween capsule(point1, point2, radius);
    RaycastHit found;
    if (Sweep("CapsuleCast", capsule.Shape(), capsule.centre, capsule.turn, direction, maxDistance, layerMask, triggers,
              ignore, &found, 1, true) == 0) {
        return false;
    }
    hit = found;
    return true;
}

int PhysicsWorld::CapsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* results,
                                      int capacity, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                      const SceneObject* ignore) {
    if (!ValidateBuffer("CapsuleCastNonAlloc", results, capacity) || !ValidateRadius("CapsuleCastNonAlloc", radius) ||
        !ValidatePoint("CapsuleCastNonAlloc", "point1", point1) ||
        !ValidatePoint("CapsuleCastNonAlloc", "point2", point2)) {
        return 0;
    }
    const CapsuleBetween capsule(point1, point2, radius);
    // The cast starts from the middle of the two points, so distances measure how far that middle
    // moves.
    return Sweep("CapsuleCastNonAlloc", capsule.Shape(), capsule.centre, capsule.turn, direction, maxDistance,
                 layerMask, triggers, ignore, results, capacity, false);
}

// ---------------------------------------------------------------- overlaps

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity, int layerMask,
                                        QueryTriggerInteraction triggers, const SceneObject* ignore) {
    // Overlap checks nothing itself, so the buffer, the radius and the centre all have to pass
    // here.
    if (!ValidateBuffer("OverlapSphereNonAlloc", results, capacity) ||
        !ValidateRadius("OverlapSphereNonAlloc", radius) || !ValidatePoint("OverlapSphereNonAlloc", "center", center)) {
        return 0;
    }
    const btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, ToBullet(center, Quat::Identity()), layerMask, HitsTriggers(triggers), ignore, results,
                   capacity);
}

int PhysicsWorld::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Collider** results, int capacity, Quat orientation,
                                     int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore) {
    if (!ValidateBuffer("OverlapBoxNonAlloc", results, capacity) ||
        !ValidatePoint("OverlapBoxNonAlloc", "center", center) ||
        !ValidatePoint("OverlapBoxNonAlloc", "halfExtents", halfExtents)) {
        return 0;
    }
    const btVector3 half = BoxHalfExtents(halfExtents);
    btBoxShape box(half);
    FitMargin(box, half);
    // Overlap takes the pose as given, so the orientation is normalised here; the box casts leave
    // that to Sweep.
    return Overlap(box, ToBullet(center, orientation.Normalized()), layerMask, HitsTriggers(triggers), ignore, results,
                   capacity);
}

int PhysicsWorld::OverlapCapsuleNonAlloc(Vec3 point1, Vec3 point2, float radius, Collider** results, int capacity,
                                         int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore) {
    if (!ValidateBuffer("OverlapCapsuleNonAlloc", results, capacity) ||
        !ValidateRadius("OverlapCapsuleNonAlloc", radius) ||
        !ValidatePoint("OverlapCapsuleNonAlloc", "point1", point1) ||
        !ValidatePoint("OverlapCapsuleNonAlloc", "point2", point2)) {
        return 0;
    }
    const CapsuleBetween capsule(point1, point2, radius);
    // The turn needs no normalising, as it comes from CapsuleBetween and not from the caller.
    return Overlap(capsule.Shape(), ToBullet(capsule.centre, capsule.turn), layerMask, HitsTriggers(triggers), ignore,
                   results, capacity);
}

}  // namespace varn
