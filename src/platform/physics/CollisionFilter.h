#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;
class btCollisionShape;

namespace varn {

struct BodyRecord;
struct ColliderRecord;

// How the world's collision objects point back at their records (btCollisionObject user index).
enum CollisionObjectTag : int { kColliderObjectTag = 1, kBodyObjectTag = 2 };

// The collider an object's shape (or, for a body made of several, child `childIndex`) belongs to.
ColliderRecord* ResolveCollider(const btCollisionObject* object, int childIndex);
BodyRecord* ResolveBody(const btCollisionObject* object);

// Decides which pairs of colliders meet: the layer collision matrix, pairs told to ignore each
// other, and the rule that two static or kinematic things only meet when one is a trigger (and
// one has a body). Parts of one body never meet each other.
class CollisionFilter : public btOverlapFilterCallback {
public:
    CollisionFilter();

    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31) & 1u) != 0; }
    void SetLayersCollide(int a, int b, bool collide);

    bool IsIgnored(std::uint32_t a, std::uint32_t b) const;
    // Returns whether anything changed.
    bool SetIgnored(ColliderRecord& a, ColliderRecord& b, bool ignore);
    void Forget(ColliderRecord& record);

    // Layers and ignore pairs of two colliders.
    bool CollidersMeet(const ColliderRecord& a, const ColliderRecord& b) const;
    // The broadphase asks about every overlapping pair on every step, so the answer comes from
    // bits kept in each object's broadphase handle (see FilterBits) without visiting records.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    // What the filter needs to know of an object, as stored in its handle's filter group.
    static int FilterBits(const btCollisionObject& object);
    // Rewrites the bits of an object already in the world (after its layer, motion or ignore
    // pairs changed); the caller then refreshes its pairs.
    static void Restamp(btCollisionObject& object);

    // Installed as Bullet's child-pair callbacks for bodies made of several colliders.
    static bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b);

private:
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
    }
    std::uint32_t layerMasks_[32];
    std::vector<std::uint64_t> ignored_;  // sorted
};

}  // namespace varn
