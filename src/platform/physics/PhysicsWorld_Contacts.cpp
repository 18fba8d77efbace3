// Finding which colliders touch after each step and telling both objects' components.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsDispatcher.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn {
namespace {

// The velocity of an object's material at a world point, as it moved into the step (dynamic
// bodies) or as the step moved it (kinematic ones).
btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
    // A collider without a body gets zero velocity, so it counts as standing still.
    const BodyRecord* body = ResolveBody(object);
    if (body == nullptr) return btVector3(0, 0, 0);
    const btRigidBody& rigid = *body->body;
    // A spinning body's velocity changes with the distance from its centre of mass, so the angular
    // part is the spin crossed with this arm.
    const btVector3 arm = point - rigid.getCenterOfMassPosition();
    if (body->isKinematic) return rigid.getLinearVelocity() + rigid.getAngularVelocity().cross(arm);
    // The solver has already changed a dynamic body's own velocity by the time contacts are
    // scanned, so the copy kept in its record is used to tell how hard the two met.
    return ToBullet(body->stepVelocity) + ToBullet(body->stepAngularVelocity).cross(arm);
}

// Takes the linear velocity alone, without spin, because an exit has no contact point to measure
// at.
Vec3 CentreVelocity(const ColliderRecord& record) {
    if (record.body == nullptr) return Vec3::Zero();
    return ToVec3(record.body->body->getLinearVelocity());
}

}  // namespace

void PhysicsWorld::ScanContacts() {
    tracker_->BeginStep();
    // Pairs and events refer to this list by index, so those indices hold only until the next
    // scan.
    contactData_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        int touching = -1;
        for (int p = 0; p < points && touching < 0; ++p) {
            // Bullet keeps manifolds and points for shapes that are merely near each other. One
            // point closer than the offset makes the manifold count as touching; a negative
            // distance means overlap.
            if (manifold.getContactPoint(p).getDistance() < kContactOffset) touching = p;
        }
        if (touching < 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(touching);
        // The touching point's indices, not just the two collision objects, choose the colliders,
        // since one body can carry several.
        ColliderRecord* first = ResolveCollider(manifold.getBody0(), point.m_index0);
        ColliderRecord* second = ResolveCollider(manifold.getBody1(), point.m_index1);
        if (first == nullptr || second == nullptr || first == second) continue;
        const bool trigger = first->isTrigger || second->isTrigger;
        // Trigger pairs carry no contact data, and -1 marks that.
        int data = -1;
        if (!trigger) {
            data = static_cast<int>(contactData_.size());
            contactData_.emplace_back();
            // The data is laid out with the lower id as side A, whatever order Bullet holds the
            // bodies in. With ids 9 and 4, swapped is true and A is collider 4. MakeCollision
            // reads event.a as side A, so the tracker's pairs must follow the same order.
            RecordCollisionData(manifold, second->id < first->id, contactData_.back());
        }
        tracker_->AddTouching(*first, *second, trigger, data);
    }
}

// Needs at least one point in the manifold, because the velocity is measured at the first;
// ScanContacts calls it only after finding a touching one. Points beyond the touching offset are
// recorded too, with their separation.
void PhysicsWorld::RecordCollisionData(const btPersistentManifold& manifold, bool swapped, ContactData& data) const {
    const btCollisionObject* objectA = swapped ? manifold.getBody1() : manifold.getBody0();
    const btCollisionObject* objectB = swapped ? manifold.getBody0() : manifold.getBody1();
    // Bullet's normal points from its second body towards its first. Turning it round on a swap
    // keeps it pointing from B to A.
    const float flip = swapped ? -1.0f : 1.0f;
    btVector3 impulse(0, 0, 0);
    data.count = std::min(manifold.getNumContacts(), Collision::kMaxContacts);
    for (int p = 0; p < data.count; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const btVector3 normal = point.m_normalWorldOnB * flip;
        data.pointOnA[p] = ToVec3(swapped ? point.m_positionWorldOnB : point.m_positionWorldOnA);
        data.pointOnB[p] = ToVec3(swapped ? point.m_positionWorldOnA : point.m_positionWorldOnB);
        data.normalOnB[p] = ToVec3(normal);
        data.separation[p] = point.getDistance();
        // Sums the push along the normals, without friction. Two points with normal (0, 1, 0) and
        // impulses 3 and 5 give (0, 8, 0) on A; B received the opposite.
        impulse += normal * point.getAppliedImpulse();
    }
    const btVector3 at = ToBullet(data.pointOnB[0]);
    // B's velocity as seen from A: if A falls at (0, -5, 0) onto a still B, this is (0, 5, 0).
    data.relativeVelocity = ToVec3(VelocityAt(objectB, at) - VelocityAt(objectA, at));
    data.impulseOnA = ToVec3(impulse);
}

void PhysicsWorld::QueueTransitions() {
    for (const ContactTracker::Transition& transition : tracker_->Finish()) {
        const ContactTracker::Pair& pair = transition.pair;
        switch (transition.change) {
            case ContactTracker::Change::Enter:
                QueueEvent(EventKind::Enter, *pair.a, *pair.b, pair.trigger, pair.key, pair.data);
                break;
            case ContactTracker::Change::Stay:
                QueueEvent(EventKind::Stay, *pair.a, *pair.b, pair.trigger, pair.key, pair.data);
                break;
            case ContactTracker::Change::Exit:
                // No data index is passed for an exit: QueueEvent makes a record for a collision
                // exit, and a trigger exit stays at -1.
                QueueEvent(EventKind::Exit, *pair.a, *pair.b, pair.trigger, pair.key, -1);
                break;
        }
    }
}

void PhysicsWorld::QueueEvent(EventKind kind, const ColliderRecord& a, const ColliderRecord& b, bool trigger,
                              std::uint64_t key, int data) {
    if (kind == EventKind::Exit && !trigger) {
        // The contact is gone; the exit tells how the two were moving apart.
        data = static_cast<int>(contactData_.size());
        ContactData& parting = contactData_.emplace_back();
        // B minus A, the same order as in RecordCollisionData, so that MakeCollision can turn
        // either kind of record to a side with one sign.
        parting.relativeVelocity = CentreVelocity(b) - CentreVelocity(a);
    }
    ContactEvent& event = events_.emplace_back();
    event.kind = kind;
    event.trigger = trigger;
    event.key = key;
    event.a = a.collider;
    event.b = b.collider;
    // The ids are copied so that StillTouching can later tell whether each collider is still under
    // the registration it had when the event was queued.
    event.idA = a.id;
    event.idB = b.id;
    event.bodyA = a.body != nullptr ? a.body->rigidbody : nullptr;
    event.bodyB = b.body != nullptr ? b.body->rigidbody : nullptr;
    event.data = data;
}

void PhysicsWorld::QueueExits(ColliderRecord& record, bool notify) {
    // The pairs are removed even when nobody is to be notified; only the events are optional.
    const std::vector<ContactTracker::Pair>& ended = tracker_->RemoveCollider(record);
    if (!notify) return;
    for (const ContactTracker::Pair& pair : ended) {
        QueueEvent(EventKind::Exit, *pair.a, *pair.b, pair.trigger, pair.key, -1);
    }
}

void PhysicsWorld::DispatchEvents() {
    // A call made from within a callback returns at once, and the outer loop delivers whatever was
    // queued meanwhile.
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may queue more events (exits of colliders they deactivate): index, do not iterate.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a callback that queues an event can make the vector reallocate and leave
        // a reference dangling.
        const ContactEvent event = events_[i];
        Dispatch(event);
    }
    events_.clear();
    dispatching_ = false;
}

// A pair only leaves the tracker when one of its colliders leaves the world, so the colliders
// still being in it under the same registration is enough.
bool PhysicsWorld::StillTouching(const ContactEvent& event, const Collider& a, const Collider& b) const {
    return a.record_ != nullptr && b.record_ != nullptr && a.record_->id == event.idA && b.record_->id == event.idB;
}

void PhysicsWorld::Dispatch(const ContactEvent& event) {
    Collider* a = event.a;
    Collider* b = event.b;
    // Exits skip this check, as a collider leaving the world is one of the reasons for them.
    if (event.kind != EventKind::Exit) {
        if (!StillTouching(event, *a, *b)) return;
        // Marked before the callbacks, so that one of them ending the pair owes its exit.
        if (event.kind == EventKind::Enter) {
            ContactTracker::Pair* pair = tracker_->Find(event.key);
            if (pair == nullptr) return;
            pair->announced = true;
        }
    }
    DeliverToSide(event, *a, *b, event.bodyA);
    DeliverToSide(event, *b, *a, event.bodyB);
}

void PhysicsWorld::DeliverToSide(const ContactEvent& event, Collider& self, Collider& other, Rigidbody* selfBody) {
    const bool sideA = &self == event.a;
    const Collider& a = sideA ? self : other;
    const Collider& b = sideA ? other : self;
    SceneObject* receivers[2] = {&self.Object(), nullptr};
    // A collider on a child object also reports to the object holding its body. When both are the
    // same object it is listed once, so its components are not called twice.
    if (selfBody != nullptr && &selfBody->Object() != &self.Object()) {
        receivers[1] = &selfBody->Object();
    }
    // Most touching pairs (cars on the road, bodies at rest) have nobody to tell on a side.
    if (receivers[0]->ContactListenerCount() == 0 &&
        (receivers[1] == nullptr || receivers[1]->ContactListenerCount() == 0)) {
        return;
    }
    Collision collision;
    bool collisionMade = false;
    for (SceneObject* object : receivers) {
        if (object == nullptr) continue;
        // The count is read again on each pass, since a callback may change the object's
        // components.
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            // An earlier callback may have ended the pair. The remaining components then miss this
            // enter or stay, while exits still reach them.
            if (event.kind != EventKind::Exit && !StillTouching(event, a, b)) return;
            Component* component = object->ComponentAt(i);
            if (component == nullptr || component == &self || component == selfBody || !component->IsCreated() ||
                !component->ListensToContacts()) {
                continue;
            }
            // Built for the first listener found and then shared by the others on this side.
            // Triggers receive the other collider directly and need none.
            if (!event.trigger && !collisionMade) {
                MakeCollision(event, sideA, collision);
                collisionMade = true;
            }
            if (event.trigger) {
                switch (event.kind) {
                    case EventKind::Enter:
                        component->OnTriggerEnter(other);
                        break;
                    case EventKind::Stay:
                        component->OnTriggerStay(other);
                        break;
                    case EventKind::Exit:
                        component->OnTriggerExit(other);
                        break;
                }
            } else {
                switch (event.kind) {
                    case EventKind::Enter:
                        component->OnCollisionEnter(collision);
                        break;
                    case EventKind::Stay:
                        component->OnCollisionStay(collision);
                        break;
                    case EventKind::Exit:
                        component->OnCollisionExit(collision);
                        break;
                }
            }
        }
    }
}

void PhysicsWorld::MakeCollision(const ContactEvent& event, bool sideA, Collision& collision) const {
    collision.thisCollider = sideA ? event.a : event.b;
    collision.collider = sideA ? event.b : event.a;
    collision.rigidbody = sideA ? event.bodyB : event.bodyA;
    collision.object = &collision.collider->Object();
    if (event.data < 0) return;
    const ContactData& data = contactData_[static_cast<std::size_t>(event.data)];
    // The record is written from A's point of view, so B gets velocity, impulse and normals
    // negated: a stored velocity of (0, 5, 0) reaches B as (0, -5, 0).
    const float toThis = sideA ? 1.0f : -1.0f;
    collision.relativeVelocity = data.relativeVelocity * toThis;
    collision.impulse = data.impulseOnA * toThis;
    collision.contactCount = data.count;
    for (int p = 0; p < data.count; ++p) {
        ContactPoint& contact = collision.contacts[static_cast<std::size_t>(p)];
        // Each side is given the point on the other collider's surface, with the normal pointing
        // towards itself.
        contact.point = sideA ? data.pointOnB[p] : data.pointOnA[p];
        contact.normal = data.normalOnB[p] * toThis;
        contact.separation = data.separation[p];
        contact.thisCollider = collision.thisCollider;
        contact.otherCollider = collision.collider;
    }
}

}  // namespace varn
