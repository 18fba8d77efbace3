#include "platform/physics/ContactMaterial.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"

namespace varn {
namespace {

// The most friction a pair may reach; past this the solver only jitters.
constexpr float kMaxCombinedFriction = 10.0f;

}  // namespace

float ContactMaterial::CombinedFriction(float a, float b) {
    return std::clamp(a * b, 0.0f, kMaxCombinedFriction);
}

float ContactMaterial::CombinedBounciness(float a, float b) {
    return std::clamp(std::max(a, b), 0.0f, 1.0f);
}

const Collider* ContactMaterial::ColliderAt(const btCollisionObjectWrapper* wrapper, int index) {
    const btCollisionObject* object = wrapper->getCollisionObject();
    if (object->getUserIndex() != kColliderObjectTag && object->getUserIndex() != kBodyObjectTag) return nullptr;
    // A part of a body made of several comes with its own shape; a triangle of a mesh or
    // height field comes with a temporary one, and then the object's own shape tells.
    const ColliderRecord* record = static_cast<const ColliderRecord*>(wrapper->getCollisionShape()->getUserPointer());
    if (record == nullptr) record = ResolveCollider(object, index);
    return record != nullptr ? record->collider : nullptr;
}

bool ContactMaterial::OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                     const btCollisionObjectWrapper* b, int, int indexB) {
    const Collider* first = ColliderAt(a, indexA);
    const Collider* second = ColliderAt(b, indexB);
    if (first == nullptr || second == nullptr) return false;
    point.m_combinedFriction = CombinedFriction(first->friction, second->friction);
    point.m_combinedRestitution = CombinedBounciness(first->bounciness, second->bounciness);
    return true;
}

}  // namespace varn
