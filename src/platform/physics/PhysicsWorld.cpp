#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletBlockPool.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactMaterial.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointRecord.h"
#include "platform/physics/PhysicsDispatcher.h"
#include "platform/physics/PhysicsSolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SplitBroadphase.h"
#include "platform/physics/TransformPose.h"

namespace varn {
namespace {

// Takes a record out in constant time by swapping it with the last, so the lists keep no order.
// Removing index 1 of four swaps slots 1 and 3, gives the moved record index 1 and pops the end.
// record.index must match its slot; the caller receives ownership.
template <class Record>
std::unique_ptr<Record> SwapRemove(std::vector<std::unique_ptr<Record>>& records, Record& record) {
    const std::size_t index = record.index;
    if (index != records.size() - 1) {
        std::swap(records[index], records.back());
        records[index]->index = index;
    }
    std::unique_ptr<Record> removed = std::move(records.back());
    records.pop_back();
    return removed;
}

// Records of components that left are kept, emptied, for the next ones to come: pooled objects
// switched off and on (traffic cars) then cost no allocation.
template <class Record>
std::unique_ptr<Record> TakeSpare(std::vector<std::unique_ptr<Record>>& spares) {
    if (spares.empty()) return std::make_unique<Record>();
    std::unique_ptr<Record> record = std::move(spares.back());
    spares.pop_back();
    return record;
}

std::string NotInWorld(const char* what, const Collider& collider) {
    return std::string(what) + ": the collider on '" + collider.Object().Name() +
           "' is not in the physics world (its object is inactive or it is disabled)";
}

}  // namespace

// Room for pairs of nearby things, for touching ones and for the solver's rows, made with the
// world so that a step meeting more of them than any before (a crowd of cars at a junction, a
// crowd of passers-by bumping into each other) allocates nothing.
// Bullet's own pools of manifolds and of collision algorithms hold 4,096 each.
constexpr int kPairRoom = 4096;
constexpr int kManifoldRoom = 1024;
constexpr int kSolverBodyRoom = 512;
constexpr int kContactRoom = 2048;
constexpr int kJointRowRoom = 256;

// Before any Bullet object exists, while the program starts.
[[maybe_unused]] const bool kBulletBlocksPooled = BulletBlockPool::Install();

PhysicsWorld::PhysicsWorld() : prepared_(std::make_unique<Prepared>()) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<PhysicsDispatcher>(configuration_.get());
    dispatcher_->ReserveManifolds(kManifoldRoom);
    auto broadphase = std::make_unique<SplitBroadphase>();
    broadphase->ReservePairs(kPairRoom);
    broadphase_ = std::move(broadphase);
    // A moving thing's box in the tree reaches half its size ahead in the way it goes, so that
    // the tree is searched and rebuilt around it every few steps instead of every step (a car
    // leaves Bullet's bare 5 cm margin on each step). Pairs found early only cost a narrow test:
    // contacts and triggers still come from the shapes themselves.
    static_cast<SplitBroadphase&>(*broadphase_).m_prediction = 0.5f;
    auto solver = std::make_unique<PhysicsSolver>();
    solver->Reserve(kSolverBodyRoom, kContactRoom, kJointRowRoom);
    solver_ = std::move(solver);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    // Bounds of static colliders change only when game code moves them, which the sync handles.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<CollisionFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCompoundChildShapePairCallback = &CollisionFilter::ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &CollisionFilter::ChildShapesMeet;
    gContactAddedCallback = &ContactMaterial::OnContactAdded;
    tracker_ = std::make_unique<ContactTracker>();
    probe_ = std::make_unique<btCollisionObject>();
    colliders_.reserve(1024);
    bodies_.reserve(256);
    spareColliders_.reserve(1024);
    spareBodies_.reserve(256);
    joints_.reserve(64);
    events_.reserve(1024);
    contactData_.reserve(1024);
    scratch_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; whatever is left is torn down silently.
    for (auto& joint : joints_) {
        // Constraints leave before the bodies, since a hinge refers to the bodies it joins.
        if (joint->hinge) world_->removeConstraint(joint->hinge.get());
        // A component that outlives the world sees the null and does not call back into it from
        // its destructor.
        joint->joint->record_ = nullptr;
    }
    for (auto& body : bodies_) {
        if (body->inWorld) world_->removeRigidBody(body->body.get());
        body->rigidbody->record_ = nullptr;
    }
    for (auto& collider : colliders_) {
        if (collider->objectInWorld) world_->removeCollisionObject(collider->bulletObject.get());
        collider->collider->record_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
    // Destroyed by hand while the dispatcher, broadphase and solver it points to still exist.
    world_.reset();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Physics.SetGravity: gravity must be a finite vector");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    // Bodies are flagged to ignore the world's gravity, so setGravity alone does not reach them;
    // the revision records that the value changed.
    ++gravityRevision_;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (a.record_ == nullptr || b.record_ == nullptr) {
        Log::Error(NotInWorld("Physics.IgnoreCollision", a.record_ == nullptr ? a : b));
        return;
    }
    if (&a == &b) return;
    if (!filter_->SetIgnored(*a.record_, *b.record_, ignore)) return;
    // Pairs that already met are dropped and found again under the new rule.
    for (ColliderRecord* record : {a.record_, b.record_}) Restamp(ObjectOf(*record));
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    if (a.record_ == nullptr || b.record_ == nullptr) return false;
    return filter_->IsIgnored(a.record_->id, b.record_->id);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must both be within 0..31");
        return;
    }
    // Skips the costly refresh when nothing changes. Ignoring a colliding pair compares true with
    // false and goes on; asking again compares false with false and returns.
    if (filter_->LayersCollide(layerA, layerB) == !ignore) return;
    filter_->SetLayersCollide(layerA, layerB, !ignore);
    RefreshAllPairs();
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !filter_->LayersCollide(layerA, layerB);
}

std::size_t PhysicsWorld::ContactCount() const {
    return tracker_->Count();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    if (!(fixedDeltaTime > 0.0f)) return;
    lastStep_ = fixedDeltaTime;
    if (!prepared_->blocks.empty()) prepared_->Release();
    PollColliders();
    BuildPendingColliders();
    PrepareBodies(true);
    PrepareJoints();
    DriveHingeLimits(fixedDeltaTime);
    ApplySprings(fixedDeltaTime);
    world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    WriteBack();
    ReadJoints();
    ScanContacts();
    QueueTransitions();
    DispatchEvents();
}

void PhysicsWorld::SyncTransforms() {
    PollColliders();
    BuildPendingColliders();
    PrepareBodies(false);
    PrepareJoints();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    if (collider.record_ != nullptr) return;
    std::unique_ptr<ColliderRecord> record = TakeSpare(collider.pooled_ ? pooledSpareColliders_ : spareColliders_);
    record->collider = &collider;
    record->object = &collider.Object();
    record->id = nextColliderId_++;
    record->index = colliders_.size();
    record->filter = filter_.get();
    record->layer = collider.Object().Layer();
    record->parent = collider.Object().Parent();
    record->isTrigger = collider.isTrigger;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
    buildPending_ = true;
}

void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // The exits go out once the collider is gone, so that a callback may put it back at once.
    QueueExits(*record, notify);
    filter_->Forget(*record);
    if (record->inBody && record->body != nullptr) {
        BodyRecord& body = *record->body;
        ReleasePartShape(body, *record);
        std::erase(body.parts, record);
    }
    RemoveColliderObject(*record);
    collider.record_ = nullptr;
    std::unique_ptr<ColliderRecord> spare = SwapRemove(colliders_, *record);
    *spare = ColliderRecord{};
    (collider.pooled_ ? pooledSpareColliders_ : spareColliders_).push_back(std::move(spare));
    topologyDirty_ = true;
    // Inside the step's callbacks the queue is being worked through already.
    if (notify && !dispatching_) DispatchEvents();
}

void PhysicsWorld::Prepare(const SceneObject& root) {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    root.GetComponentsInChildren(colliders, true);
    root.GetComponentsInChildren(rigidbodies, true);
    // A tree prepared again keeps the spares it has.
    std::erase_if(colliders, [](const Collider* collider) { return collider->pooled_; });
    std::erase_if(rigidbodies, [](const Rigidbody* rigidbody) { return rigidbody->pooled_; });
    // Capacities, not sizes: the inactive members of earlier pools are not in the lists.
    colliders_.reserve(colliders_.capacity() + colliders.size());
    bodies_.reserve(bodies_.capacity() + rigidbodies.size());
    spareColliders_.reserve(spareColliders_.capacity() + colliders.size());
    spareBodies_.reserve(spareBodies_.capacity() + rigidbodies.size());
    pooledSpareColliders_.reserve(pooledSpareColliders_.size() + colliders.size());
    pooledSpareBodies_.reserve(pooledSpareBodies_.size() + rigidbodies.size());
    btCollisionObjectArray& inWorld = world_->getCollisionObjectArray();
    inWorld.reserve(inWorld.capacity() + static_cast<int>(colliders.size() + rigidbodies.size()));
    for (Collider* collider : colliders) {
        collider->pooled_ = true;
        if (collider->record_ == nullptr) pooledSpareColliders_.push_back(std::make_unique<ColliderRecord>());
    }
    for (Rigidbody* rigidbody : rigidbodies) {
        rigidbody->pooled_ = true;
        if (rigidbody->record_ != nullptr) continue;
        auto record = std::make_unique<BodyRecord>();
        record->parts.reserve(std::max<std::size_t>(colliders.size(), 1));
        pooledSpareBodies_.push_back(std::move(record));
    }
    // Everything switching the tree on makes, made now and let go at the next step: the block
    // pool then keeps the blocks for it. They are held until then so that the next pool's
    // preparation adds its own instead of taking these again. Each broadphase entry takes a
    // proxy and up to two tree nodes, and so does each part in a body's shape tree.
    Prepared& held = *prepared_;
    for (const Collider* collider : colliders) {
        if (!collider->MovesWithBody()) continue;
        held.shapes.push_back(collider->BuildShape(ReadLossyScale(collider->Object())));
        held.objects.push_back(std::make_unique<btCollisionObject>());
        held.blocks.push_back(btAlignedAlloc(sizeof(btDbvtProxy), 16));
        for (int node = 0; node < 4; ++node) held.blocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
    }
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        held.compounds.push_back(std::make_unique<btCompoundShape>(true, 0));
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, held.compounds.back().get());
        held.bodies.push_back(std::make_unique<btRigidBody>(info));
        held.blocks.push_back(btAlignedAlloc(sizeof(btDbvtProxy), 16));
        for (int node = 0; node < 2; ++node) held.blocks.push_back(btAlignedAlloc(sizeof(btDbvtNode), 16));
    }
}

PhysicsWorld::Prepared::~Prepared() {
    Release();
}

void PhysicsWorld::Prepared::Release() {
    for (void* block : blocks) btAlignedFree(block);
    blocks.clear();
    bodies.clear();
    compounds.clear();
    objects.clear();
    shapes.clear();
}

Rigidbody* PhysicsWorld::BodyAt(std::size_t index) const {
    return index < bodies_.size() ? bodies_[index]->rigidbody : nullptr;
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    if (rigidbody.record_ != nullptr) return;
    std::unique_ptr<BodyRecord> record = TakeSpare(rigidbody.pooled_ ? pooledSpareBodies_ : spareBodies_);
    BodyRecord& body = *record;
    body.rigidbody = &rigidbody;
    body.index = bodies_.size();
    body.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.compound.get());
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserIndex(kBodyObjectTag);
    body.body->setUserPointer(&body);
    body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Each contact takes its friction and bounciness from the two colliders (ContactMaterial).
    body.body->setCollisionFlags(body.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const Transform& transform = rigidbody.GetTransform();
    body.position = transform.Position();
    body.rotation = transform.Rotation();
    body.poseVersion = transform.HierarchyVersion();
    CopyBodySettings(body);
    ApplyMassAndFlags(body);
    const btTransform pose = body.BulletTransform(body.position, body.rotation);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    rigidbody.record_ = &body;
    bodies_.push_back(std::move(record));
    bodyShapesDirty_ = true;
    topologyDirty_ = true;
    buildPending_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody, bool notify) {
    (void)notify;  // a body's contacts belong to its colliders, which end them as they leave
    BodyRecord* record = rigidbody.record_;
    if (record == nullptr) return;
    ReleaseJointsOf(*record);
    RemoveBody(*record);
    DetachBodyParts(*record);
    rigidbody.record_ = nullptr;
    std::unique_ptr<BodyRecord> spare = SwapRemove(bodies_, *record);
    // The list of parts keeps its room.
    std::vector<ColliderRecord*> parts = std::move(spare->parts);
    parts.clear();
    *spare = BodyRecord{};
    spare->parts = std::move(parts);
    (rigidbody.pooled_ ? pooledSpareBodies_ : spareBodies_).push_back(std::move(spare));
    topologyDirty_ = true;
}

void PhysicsWorld::DetachBodyParts(BodyRecord& body) {
    // Walks all colliders rather than body.parts, because a trigger can follow the body with a
    // collision object of its own and not be among the parts.
    for (auto& collider : colliders_) {
        if (collider->body != &body) continue;
        if (collider->inBody) ReleasePartShape(body, *collider);
        // Own collision objects (triggers) change from following a body to standing still.
        RemoveColliderObject(*collider);
        collider->body = nullptr;
        collider->inBody = false;
        // The collider itself stays registered; it is rebuilt without the body by the next
        // BuildPendingColliders.
        collider->needsBuild = true;
        buildPending_ = true;
    }
    body.parts.clear();
    body.sole = nullptr;
}

// Takes a part's shape out of the body so that Bullet keeps no pointer to it. A part without a
// shape has nothing to release, and the body is then not marked dirty.
void PhysicsWorld::ReleasePartShape(BodyRecord& body, ColliderRecord& part) {
    btCollisionShape* shape = part.shape.Shape();
    if (shape == nullptr) return;
    // Here the body uses the part's shape directly, with no compound around it. Bullet picks its
    // contact algorithms by shape type, so the body leaves the world before the shape is replaced
    // by an empty compound. It is not put back here.
    if (body.body->getCollisionShape() == shape) {
        RemoveBody(body);
        body.compound = std::make_unique<btCompoundShape>(true, 0);
        body.body->setCollisionShape(body.compound.get());
        body.sole = nullptr;
    } else if (body.compound) {
        // The other parts stay in the compound and the body stays in the world, so pairs found
        // with the old set of children are refreshed.
        body.compound->removeChildShape(shape);
        if (body.inWorld) RefreshPairs(body.body.get());
    }
    MarkShapeDirty(body);
}

// The new record starts with acting false, so IsActing stays false until a later step or sync has
// prepared the joint.
void PhysicsWorld::Register(Joint& joint) {
    if (joint.record_ != nullptr) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->index = joints_.size();
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
}

void PhysicsWorld::Unregister(Joint& joint) {
    JointRecord* record = joint.record_;
    if (record == nullptr) return;
    ReleaseJoint(*record);
    joint.record_ = nullptr;
    // The returned owner is not kept, so the record is destroyed on this line; joint records are
    // not pooled like those of colliders and bodies.
    SwapRemove(joints_, *record);
}

}  // namespace varn
