#include "platform/physics/PhysicsDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"

namespace varn {
namespace {

bool Listened(const SceneObject& object) {
    return object.ContactListenerCount() > 0;
}

bool BodyHeard(const BodyRecord& body) {
    if (Listened(body.rigidbody->Object())) return true;
    for (const ColliderRecord* part : body.parts) {
        if (Listened(*part->object)) return true;
    }
    return false;
}

// Every object a contact of this collision object is delivered to; unknown objects count as heard.
bool Heard(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderObjectTag) {
        const auto& record = *static_cast<const ColliderRecord*>(object.getUserPointer());
        return Listened(*record.object) || (record.body != nullptr && Listened(record.body->rigidbody->Object()));
    }
    if (object.getUserIndex() == kBodyObjectTag)
        return BodyHeard(*static_cast<const BodyRecord*>(object.getUserPointer()));
    return true;
}

// Triggers always have collision objects of their own (never parts of a body's shape).
bool IsTrigger(const btCollisionObject& object) {
    return object.getUserIndex() == kColliderObjectTag &&
           static_cast<const ColliderRecord*>(object.getUserPointer())->isTrigger;
}

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

void PhysicsDispatcher::ReserveManifolds(int count) {
    m_manifoldsPtr.reserve(count);
}

bool PhysicsDispatcher::Unheard(const btCollisionObject& a, const btCollisionObject& b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return false;
    return !Heard(a) && !Heard(b);
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!Unheard(*a, *b) || !dispatcher.needsCollision(a, b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The pair's algorithm (and the contact manifold it makes) is still made when Bullet would
    // make it, so that the solver meets the other pairs' manifolds in the same order as if
    // this one were examined; only the search for contact points is left out.
    if (pair.m_algorithm == nullptr) {
        const btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
        pair.m_algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    // Points found while somebody listened must not be read as touching now.
    if (pair.m_algorithm != nullptr) {
        manifolds_.resizeNoInitialize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
    }
}

}  // namespace varn
