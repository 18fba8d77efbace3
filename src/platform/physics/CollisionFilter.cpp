/*
 * Decides which pairs may touch, in two stages. FilterBits packs an object's layer, motion and
 * flags into an integer kept in its broadphase handle, and needBroadphaseCollision judges pairs
 * mainly from those integers. A pair with a body of several colliders passes that stage once the
 * motion and same-body tests allow it, and ChildShapesMeet then judges its parts through
 * CollidersMeet. The stored integer is a copy, so a changed layer, motion, trigger flag or ignore
 * count has no effect on the first stage until Restamp runs.
 */
#include "platform/physics/CollisionFilter.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/ColliderRecord.h"

namespace varn {
namespace {

// The filter bits of an object: its layer, how it moves, whether it is a trigger, and what
// makes a closer look necessary.
constexpr int kLayerBits = 31;
// Flags start at bit 5 because the layer number, 0 to 31, fills bits 0 to 4.
constexpr int kKinematicBit = 1 << 5;
constexpr int kDynamicBit = 1 << 6;
constexpr int kTriggerBit = 1 << 7;
constexpr int kSeveralPartsBit = 1 << 8;  // a body made of several colliders: sorted out child by child
constexpr int kIgnoresBit = 1 << 9;       // the collider has ignore pairs
constexpr int kRidesBodyBit = 1 << 10;    // a collider's own object that moves with a body (a trigger)
constexpr int kBodyBit = 1 << 11;
constexpr int kKnownBit = 1 << 12;

int MotionBits(const BodyRecord* body) {
    if (body == nullptr) return 0;
    return body->isKinematic ? kKinematicBit : kDynamicBit;
}

int ColliderBits(const ColliderRecord& collider) {
    return (collider.layer & kLayerBits) | (collider.isTrigger ? kTriggerBit : 0) |
           (collider.ignoreCount > 0 ? kIgnoresBit : 0);
}

// Gives null for a body without a sole collider, so a caller that uses the result directly must
// rule out bodies of several parts first.
const ColliderRecord* ColliderOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObjectTag)
        return static_cast<const ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObjectTag) return static_cast<const BodyRecord*>(object->getUserPointer())->sole;
    return nullptr;
}

}  // namespace

// In a compound the child's user pointer names the collider, so childIndex chooses it, and an
// index out of range, such as -1, gives null. For a plain shape the index plays no part.
ColliderRecord* ResolveCollider(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape == nullptr) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    if (object->getUserIndex() != kColliderObjectTag && object->getUserIndex() != kBodyObjectTag) return nullptr;
    return static_cast<ColliderRecord*>(shape->getUserPointer());
}

BodyRecord* ResolveBody(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObjectTag) return static_cast<BodyRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObjectTag) {
        return static_cast<const ColliderRecord*>(object->getUserPointer())->body;
    }
    return nullptr;
}

CollisionFilter::CollisionFilter() {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
    ignored_.reserve(64);
}

void CollisionFilter::SetLayersCollide(int a, int b, bool collide) {
    // Both rows are written so that LayersCollide gives the same answer whichever layer comes
    // first.
    const std::uint32_t bitB = 1u << (b & 31);
    const std::uint32_t bitA = 1u << (a & 31);
    if (collide) {
        layerMasks_[a & 31] |= bitB;
        layerMasks_[b & 31] |= bitA;
    } else {
        layerMasks_[a & 31] &= ~bitB;
        layerMasks_[b & 31] &= ~bitA;
    }
}

bool CollisionFilter::IsIgnored(std::uint32_t a, std::uint32_t b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), Key(a, b));
}

bool CollisionFilter::SetIgnored(ColliderRecord& a, ColliderRecord& b, bool ignore) {
    const std::uint64_t key = Key(a.id, b.id);
    // One search answers whether the pair is present and where it belongs; inserting there keeps
    // the list sorted, as IsIgnored's binary search requires.
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    // A repeated request must stop here, or the counts would drift away from the pairs in the
    // list.
    if (present == ignore) return false;
    if (ignore) {
        ignored_.insert(it, key);
        ++a.ignoreCount;
        ++b.ignoreCount;
    } else {
        ignored_.erase(it);
        --a.ignoreCount;
        --b.ignoreCount;
    }
    return true;
}

void CollisionFilter::Forget(ColliderRecord& record) {
    if (record.ignoreCount == 0) return;
    const std::uint32_t id = record.id;
    // The id may sit in either half of a key. Partners keep their counts, which may then exceed
    // their real pairs; that costs a lookup but does not change an answer, because IsIgnored has
    // the last word.
    std::erase_if(ignored_, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
    record.ignoreCount = 0;
}

bool CollisionFilter::CollidersMeet(const ColliderRecord& a, const ColliderRecord& b) const {
    // Two static colliders both have a null body, which must not pass for a shared one.
    if (a.body != nullptr && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // A pair raises both counts, so a zero on either side settles the question without a search.
    if (a.ignoreCount > 0 && b.ignoreCount > 0 && IsIgnored(a.id, b.id)) return false;
    return true;
}

int CollisionFilter::FilterBits(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderObjectTag) {
        const auto& collider = *static_cast<const ColliderRecord*>(object.getUserPointer());
        return kKnownBit | ColliderBits(collider) | MotionBits(collider.body) |
               (collider.body != nullptr ? kRidesBodyBit : 0);
    }
    if (object.getUserIndex() == kBodyObjectTag) {
        const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
        // A body of several parts has no single layer. Its layer bits stay 0 and must not be read
        // as layer 0, so the broadphase test returns before it compares layers.
        const int parts = body.sole != nullptr ? ColliderBits(*body.sole) : kSeveralPartsBit;
        return kKnownBit | kBodyBit | MotionBits(&body) | parts;
    }
    return 0;
}

void CollisionFilter::Restamp(btCollisionObject& object) {
    // An object without a broadphase handle has no stored bits to refresh.
    if (btBroadphaseProxy* handle = object.getBroadphaseHandle()) handle->m_collisionFilterGroup = FilterBits(object);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const int a = proxy0->m_collisionFilterGroup;
    const int b = proxy1->m_collisionFilterGroup;
    // An object with neither tag has bits 0 and meets nothing.
    if ((a & kKnownBit) == 0 || (b & kKnownBit) == 0) return false;
    const int moving = kKinematicBit | kDynamicBit;
    // A static trigger passes this test against a kinematic body, while a static wall against the
    // same body fails the one below for want of a dynamic side.
    if (((a | b) & kTriggerBit) != 0) {
        // A trigger meets anything with a body, kinematic included.
        if (((a | b) & moving) == 0) return false;
    } else if (((a | b) & kDynamicBit) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // A trigger riding a body never meets that body or its other triggers.
    if (((a | b) & kRidesBodyBit) != 0 && ResolveBody(objectA) == ResolveBody(objectB)) return false;
    // Layers and ignore pairs differ from part to part here, so they are left to ChildShapesMeet.
    if (((a | b) & kSeveralPartsBit) != 0) return true;
    if (!LayersCollide(a & kLayerBits, b & kLayerBits)) return false;
    if ((a & kIgnoresBit) != 0 && (b & kIgnoresBit) != 0) {
        // Both sides have exactly one collider by now, so ColliderOf does not give null.
        return !IsIgnored(ColliderOf(objectA)->id, ColliderOf(objectB)->id);
    }
    return true;
}

bool CollisionFilter::ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* recordA = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* recordB = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (recordA == nullptr || recordB == nullptr || recordA->collider == nullptr) return true;
    // The callback is static and has no filter at hand, so it takes the one its record points to.
    return recordA->filter->CollidersMeet(*recordA, *recordB);
}

}  // namespace varn
