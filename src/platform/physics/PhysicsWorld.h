#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCompoundShape;
class btRigidBody;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btConstraintSolver;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btTransform;

namespace varn {

class Collider;
class CollisionFilter;
class ContactTracker;
class Joint;
class Rigidbody;
class SceneObject;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

// The physics service (on Bullet). It owns the simulation of every active collider, body and
// joint of one engine; Physics is the static front for its queries and settings.
//
// Each physics step, after the components' PhysicsUpdate:
//  1. new, removed and edited colliders, bodies and joints are built into the simulation;
//     transforms that game code moved are applied (a moved body is teleported);
//  2. the simulation advances once by the fixed step;
//  3. moving bodies write their pose and velocity back;
//  4. contacts are compared with the step before, and every component of both objects hears
//     OnTriggerEnter/Stay/Exit (a trigger and anything with a body, kinematic included) or
//     OnCollisionEnter/Stay/Exit (solid colliders, at least one dynamic body), once per pair
//     per step, in an order that is the same on every run.
// Components hear contacts whether or not they are enabled. A callback may do anything: a
// collider that leaves the world during the callbacks (deactivated) still gets its exits, and
// pairs whose colliders are gone are skipped. A collider that leaves the world outside the
// callbacks hears its exits there and then.
class PhysicsWorld : public EngineService {
public:
    // Colliders within this distance of each other count as touching.
    static constexpr float kContactOffset = 0.01f;
    // Queries reach no farther than this, whatever distance they are given.
    static constexpr float kMaxQueryDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float fixedDeltaTime) override;

    // ---- settings ----
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Two colliders in the world that should pass through each other. The setting lasts while
    // both stay in the world.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;
    // Builds pending colliders and applies moved transforms now, for queries that must see them.
    void SyncTransforms();
    // Makes room now for the colliders and bodies of a tree that is switched on later (a pool's
    // objects, made inactive): their records, and Bullet's blocks for their shapes, bodies and
    // broadphase entries, so that switching them on in the middle of play allocates nothing.
    void Prepare(const SceneObject& root);

    // ---- queries (Physics documents them) ----
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, RaycastHit* results, int capacity,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           const SceneObject* ignore = nullptr);
    bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results, int capacity,
                        Quat orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                        const SceneObject* ignore = nullptr);
    bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                     int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int CapsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* results, int capacity,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                            const SceneObject* ignore = nullptr);
    int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity, int layerMask,
                              QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Collider** results, int capacity, Quat orientation,
                           int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);
    int OverlapCapsuleNonAlloc(Vec3 point1, Vec3 point2, float radius, Collider** results, int capacity, int layerMask,
                               QueryTriggerInteraction triggers, const SceneObject* ignore = nullptr);

    // ---- introspection ----
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    // The bodies in the simulation (active and enabled), in the order they joined it; a
    // keeper that watches every body reads them here instead of searching the scene.
    Rigidbody* BodyAt(std::size_t index) const;
    std::size_t ContactCount() const;
    // The simulation itself, read-only: for benchmarks that rebuild the same world in bare
    // Bullet. Game code never reaches for it.
    const btDiscreteDynamicsWorld& Simulation() const { return *world_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    struct ContactData {
        int count = 0;
        std::array<Vec3, Collision::kMaxContacts> pointOnA{};
        std::array<Vec3, Collision::kMaxContacts> pointOnB{};
        std::array<Vec3, Collision::kMaxContacts> normalOnB{};  // from b towards a
        std::array<float, Collision::kMaxContacts> separation{};
        Vec3 relativeVelocity;  // velocity of b minus velocity of a
        Vec3 impulseOnA;
    };
    enum class EventKind { Enter, Stay, Exit };
    // Events live only while they are dispatched, and nothing is destroyed before the frame
    // ends, so plain pointers stay good for their whole life.
    struct ContactEvent {
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t idA = 0, idB = 0;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        int data = -1;
    };
    struct PartFrame {
        ColliderRecord* part = nullptr;
        Vec3 position;  // centre in the body object's frame
        Quat rotation;
    };
    struct Query;
    class QueryFilter;
    // What Prepare made, held until the next step.
    struct Prepared {
        ~Prepared();
        void Release();
        std::vector<ColliderShape> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        std::vector<std::unique_ptr<btCompoundShape>> compounds;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        std::vector<void*> blocks;
    };

    // registration (PhysicsWorld.cpp)
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool notify);
    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody, bool notify);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void DetachBodyParts(BodyRecord& body);
    void ReleasePartShape(BodyRecord& body, ColliderRecord& part);

    // building (PhysicsWorld_Build.cpp)
    void BuildPendingColliders();
    void BuildPending();
    void PrepareBodies(bool enteringStep);
    void PollColliders();
    void ResolveAttachments();
    BodyRecord* FindBodyFor(const Collider& collider) const;
    void BuildCollider(ColliderRecord& record);
    void AddColliderObject(ColliderRecord& record);
    void RemoveColliderObject(ColliderRecord& record);
    void RebuildBodyShape(BodyRecord& body);
    void MarkShapeDirty(BodyRecord& body);
    void UpdateCenterOfMass(BodyRecord& body);
    void CopyBodySettings(BodyRecord& body);
    void ApplyBodySettings(BodyRecord& body);
    void ApplyDamping(BodyRecord& body);
    void ApplyConstraints(BodyRecord& body);
    void ApplyContinuousCollision(BodyRecord& body);
    void ApplyMassAndFlags(BodyRecord& body);
    void AddBody(BodyRecord& body);
    void RemoveBody(BodyRecord& body);
    static btCollisionObject* ObjectOf(ColliderRecord& record);
    // New filter bits for an object whose layer, motion or ignore pairs changed, and new pairs.
    void Restamp(btCollisionObject* object);
    void RefreshPairs(btCollisionObject* object);
    void RefreshAllPairs();

    // joints (PhysicsWorld_Joints.cpp)
    void PrepareJoints();
    void BuildJoint(JointRecord& record);
    void BuildHinge(JointRecord& record);
    void ReleaseJoint(JointRecord& record);
    void ReleaseJointsOf(const BodyRecord& body);
    bool JointSettingsChanged(const JointRecord& record) const;
    void ApplyHingeLimits(JointRecord& record);
    void DriveHingeLimits(float fixedDeltaTime);
    void ApplySprings(float fixedDeltaTime);
    void ReadJoints();

    // poses (PhysicsWorld_Sync.cpp)
    void SyncColliderPose(ColliderRecord& record);
    void SyncBodyPose(BodyRecord& body);
    void SyncCompoundParts(BodyRecord& body);
    void CaptureStepVelocity(BodyRecord& body);
    void WriteBack();

    // contacts (PhysicsWorld_Contacts.cpp)
    void ScanContacts();
    void RecordCollisionData(const btPersistentManifold& manifold, bool swapped, ContactData& data) const;
    void QueueTransitions();
    void QueueEvent(EventKind kind, const ColliderRecord& a, const ColliderRecord& b, bool trigger, std::uint64_t key,
                    int data);
    void QueueExits(ColliderRecord& record, bool notify);
    void DispatchEvents();
    void Dispatch(const ContactEvent& event);
    bool StillTouching(const ContactEvent& event, const Collider& a, const Collider& b) const;
    void DeliverToSide(const ContactEvent& event, Collider& self, Collider& other, Rigidbody* selfBody);
    void MakeCollision(const ContactEvent& event, bool sideA, Collision& collision) const;

    // queries (PhysicsWorld_Queries.cpp)
    void PrepareForQuery();
    bool ValidateCast(const char* query, Vec3 origin, Vec3 direction, float maxDistance, float radius) const;
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    int CastShape(const Query& query, RaycastHit* results, int capacity, bool nearestOnly);
    int Sweep(const char* name, const btConvexShape& shape, Vec3 origin, Quat orientation, Vec3 direction,
              float maxDistance, int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore,
              RaycastHit* results, int capacity, bool nearestOnly);
    int RayCast(const Query& query, RaycastHit* results, int capacity, bool nearestOnly);
    int Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask, bool triggers,
                const SceneObject* ignore, Collider** results, int capacity);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<btCollisionObject> probe_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::uint32_t nextColliderId_ = 1;
    bool topologyDirty_ = false;
    bool buildPending_ = false;
    bool bodyShapesDirty_ = false;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    int gravityRevision_ = 0;
    bool queriesHitTriggers_ = true;
    float lastStep_ = 0.02f;

    bool dispatching_ = false;
    std::vector<ContactEvent> events_;
    std::vector<ContactData> contactData_;
    std::vector<ColliderRecord*> scratch_;
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders_;
    std::vector<std::unique_ptr<BodyRecord>> spareBodies_;
    std::vector<PartFrame> scratchFrames_;
    std::unique_ptr<Prepared> prepared_;
};

}  // namespace varn
