// Building colliders, bodies and their settings into the simulation before each step.

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TransformPose.h"

namespace varn {
namespace {

// The lightest body the solver handles well; lighter or invalid masses are raised to it.
constexpr float kMinMass = 1e-7f;
// Inertia of a body without colliders, per unit of mass (a small sphere).
constexpr float kBareInertia = 0.1f;

// body.mass holds the component's raw value, so the floor is applied here at use: NaN, infinity, 0
// and -1 all come out as kMinMass, while 2 stays 2.
float EffectiveMass(const BodyRecord& body) {
    return std::isfinite(body.mass) && body.mass > kMinMass ? body.mass : kMinMass;
}

// Bullet scales velocity by (1 - d)^dt each step; drag here divides it by (1 + drag dt).
float DampingFor(float drag, float step) {
    // Written as negated comparisons so that NaN also lands here and gives no damping, as zero and
    // negative values do.
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0.0f;
    const float perStep = 1.0f / (1.0f + drag * step);
    // Raising to 1 / step cancels the power of dt that Bullet applies. With drag 1 and step 0.02,
    // perStep is 0.9804, its 50th power is about 0.372, and the damping is about 0.628; Bullet's
    // (1 - 0.628)^0.02 then gives back 0.9804 per step.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

// Gives a mask to multiply motion by: 1 on a free axis, 0 on a frozen one. Freezing only y gives
// (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return btVector3(HasConstraint(constraints, x) ? 0.0f : 1.0f, HasConstraint(constraints, y) ? 0.0f : 1.0f,
                     HasConstraint(constraints, z) ? 0.0f : 1.0f);
}

}  // namespace

void PhysicsWorld::BuildPendingColliders() {
    // Attachments come first because resolving them can raise needsBuild and buildPending_ for the
    // loop below. The other way round, a collider that changed body would wait for the next call.
    if (topologyDirty_) ResolveAttachments();
    if (!buildPending_) return;
    buildPending_ = false;
    for (auto& record : colliders_) {
        if (record->needsBuild) BuildCollider(*record);
    }
}

void PhysicsWorld::BuildPending() {
    // Colliders go before bodies: building a body part marks its body's shape dirty, and the loop
    // below must see that mark.
    BuildPendingColliders();
    // Every query comes through here: the bodies are visited only when one has a new shape.
    if (!bodyShapesDirty_) return;
    bodyShapesDirty_ = false;
    for (auto& body : bodies_) {
        if (body->shapeDirty) RebuildBodyShape(*body);
    }
}

// Both flags belong together. With only the body's own flag set, BuildPending would return early
// and queries would meet the old shape.
void PhysicsWorld::MarkShapeDirty(BodyRecord& body) {
    body.shapeDirty = true;
    bodyShapesDirty_ = true;
}

// One pass per body and step: settings, shape, pose, and the motion it enters the step with.
void PhysicsWorld::PrepareBodies(bool enteringStep) {
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        // Settings come before the shape test because a changed centre of mass marks the shape
        // dirty, and the rebuild then happens in this same pass. bodyShapesDirty_ is left set
        // here, which costs the next BuildPending one walk that skips the bodies already rebuilt.
        ApplyBodySettings(body);
        if (body.shapeDirty) RebuildBodyShape(body);
        if (!body.inWorld) continue;
        SyncBodyPose(body);
        if (enteringStep) CaptureStepVelocity(body);
    }
}

// Finds edits by comparing each record with the live component and object, since public fields
// such as isTrigger can change without notice. Changes of shape or attachment are only flagged
// here and carried out later by BuildPendingColliders; layer changes and plain moves are applied
// at once.
void PhysicsWorld::PollColliders() {
    const std::size_t count = colliders_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each record leads to its collider and object elsewhere in memory: ask for the ones a
        // few records ahead while this one is checked.
        if (i + 4 < count) {
            // Reading this record is cheap because the block below asked for it four rounds
            // earlier, when it was eight ahead.
            const ColliderRecord& ahead = *colliders_[i + 4];
            const char* collider = reinterpret_cast<const char*>(ahead.collider);
            const char* object = reinterpret_cast<const char*>(ahead.object);
            const char* transform = reinterpret_cast<const char*>(&ahead.object->GetTransform());
            __builtin_prefetch(collider);
            __builtin_prefetch(collider + 64);
            __builtin_prefetch(object + 64);
            __builtin_prefetch(object + 128);
            __builtin_prefetch(transform);
            __builtin_prefetch(transform + 32);
        }
        if (i + 8 < count) {
            const char* record = reinterpret_cast<const char*>(colliders_[i + 8].get());
            __builtin_prefetch(record);
            __builtin_prefetch(record + 64);
        }
        ColliderRecord& record = *colliders_[i];
        const Collider& collider = *record.collider;
        const SceneObject& object = *record.object;
        // A new parent can mean a new body, and the trigger flag decides whether the collider is
        // part of the body's shape or an object of its own, so both need the attachment resolved
        // again as well as a rebuild.
        if (object.Parent() != record.parent || collider.isTrigger != record.isTrigger) {
            record.parent = object.Parent();
            record.needsBuild = true;
            topologyDirty_ = true;
        }
        // A layer affects only the filter bits, so no rebuild is needed. For a solid part of a
        // body, ObjectOf returns the body's object, and that is what gets new bits.
        if (object.Layer() != record.layer) {
            record.layer = object.Layer();
            Restamp(ObjectOf(record));
        }
        // Poses and scales are read only when the transform or a parent was written since.
        const std::uint64_t version = object.GetTransform().HierarchyVersion();
        const bool moved = version != record.poseVersion;
        // Scale is built into the shape, so a change of scale needs a rebuild, whereas a change of
        // position or rotation only needs a new pose.
        if (!record.needsBuild && moved && ReadLossyScale(object) != record.scale) record.needsBuild = true;
        // The key is compared even when nothing moved, because a collider's own settings can be
        // edited without touching its transform.
        if (!record.needsBuild && !(collider.Key() == record.key)) record.needsBuild = true;
        if (record.needsBuild) {
            buildPending_ = true;
        } else if (moved) {
            // One pass for edits and moves: the records are visited once per step.
            if (record.objectInWorld) SyncColliderPose(record);
            // The version is stored only on this path. A record waiting for its build keeps the
            // old one, and BuildCollider stores the new one together with the pose it reads.
            record.poseVersion = version;
        }
    }
}

// The walk starts at the collider's own object and stops at the first Rigidbody, so with bodies on
// both a parent and a grandparent the parent's wins. Null means that no object up to the root has
// one.
BodyRecord* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const SceneObject* object = &collider.Object(); object != nullptr; object = object->Parent()) {
        if (const Rigidbody* rigidbody = object->GetComponent<Rigidbody>()) return rigidbody->record_;
    }
    return nullptr;
}

void PhysicsWorld::ResolveAttachments() {
    topologyDirty_ = false;
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        const Collider& collider = *record.collider;
        BodyRecord* body = collider.MovesWithBody() ? FindBodyFor(collider) : nullptr;
        // Three outcomes follow: no body (a static object), a body with inBody true (a solid part
        // of its shape), and a body with inBody false (a trigger that rides along as its own
        // object). Turning a solid part into a trigger keeps body and changes only inBody.
        const bool inBody = body != nullptr && !collider.isTrigger;
        if (body == record.body && inBody == record.inBody) continue;
        // The old body must let go of the shape and the part pointer before record.body is
        // overwritten below, as that is the only link back to it used here.
        if (record.inBody && record.body != nullptr) {
            ReleasePartShape(*record.body, record);
            std::erase(record.body->parts, &record);
        }
        RemoveColliderObject(record);
        record.body = body;
        record.inBody = inBody;
        record.needsBuild = true;
        buildPending_ = true;
        if (inBody) {
            body->parts.push_back(&record);
            // BuildCollider marks the body too, but only when the new shape is valid. Marking it
            // here makes the body rebuild with its new list of parts in either case.
            MarkShapeDirty(*body);
        }
    }
}

void PhysicsWorld::BuildCollider(ColliderRecord& record) {
    // The old shape leaves the simulation before it is replaced.
    if (record.inBody && record.body != nullptr) ReleasePartShape(*record.body, record);
    RemoveColliderObject(record);
    const Collider& collider = *record.collider;
    const SceneObject& object = collider.Object();
    // These copies are what PollColliders compares against, so whatever it checks has to be stored
    // here, or the collider would be rebuilt on every poll.
    record.scale = ReadLossyScale(object);
    record.key = collider.Key();
    record.isTrigger = collider.isTrigger;
    record.layer = object.Layer();
    record.parent = object.Parent();
    record.shape = collider.BuildShape(record.scale);
    record.shapeOffset = record.shape.Offset();
    // Cleared before the validity test, so a collider with no usable shape stays out of the
    // simulation and is not tried again until something about it changes.
    record.needsBuild = false;
    if (!record.shape.IsValid()) return;
    // The pointer sits on the shape itself, so the collider can still be identified when its shape
    // is one of several in a body.
    record.shape.Shape()->setUserPointer(&record);
    ReadWorldPose(object, record.position, record.rotation);
    record.poseVersion = object.GetTransform().HierarchyVersion();
    // A solid part gets no collision object of its own; RebuildBodyShape joins it to the body's
    // shape later.
    if (record.inBody) {
        MarkShapeDirty(*record.body);
    } else {
        AddColliderObject(record);
    }
}

void PhysicsWorld::AddColliderObject(ColliderRecord& record) {
    if (!record.bulletObject) record.bulletObject = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.bulletObject;
    object.setCollisionShape(record.shape.Shape());
    object.setUserIndex(kColliderObjectTag);
    object.setUserPointer(&record);
    // A record that has a body but reaches this point is a trigger, since solid parts go into the
    // body's shape. It is kinematic because it follows the body, while the rest are static. The
    // no-response flag keeps contacts reported without pushing anything.
    int flags = record.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // A trigger that rides on a body moves every step; a static collider only when game code
    // moves it, and then it is kept awake so that sleeping bodies notice it.
    if (record.body != nullptr) {
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.forceActivationState(record.moving ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    // The offset turns with the object: at position (0, 1, 0), turned 180 degrees about y, an
    // offset of (1, 0, 0) puts the shape's centre at (-1, 1, 0).
    object.setWorldTransform(ToBullet(record.position + record.rotation * record.shapeOffset, record.rotation));
    // The filter bits are worked out from the object, so its tag, pointer and flags are set before
    // this call.
    world_->addCollisionObject(&object, CollisionFilter::FilterBits(object), btBroadphaseProxy::AllFilter);
    record.objectInWorld = true;
}

void PhysicsWorld::RemoveColliderObject(ColliderRecord& record) {
    // A second removal does nothing. The Bullet object itself is kept, and AddColliderObject uses
    // it again.
    if (!record.objectInWorld) return;
    world_->removeCollisionObject(record.bulletObject.get());
    record.objectInWorld = false;
}

// Takes the body out, gathers its parts, fixes the centre of mass, sets the shape, then derives
// mass and pose and adds the body back. Each stage reads what the one before it left. A body not
// yet in the simulation enters it here, because RemoveBody skips it and AddBody does not.
void PhysicsWorld::RebuildBodyShape(BodyRecord& body) {
    RemoveBody(body);
    btRigidBody& rigid = *body.body;
    const SceneObject& owner = body.rigidbody->Object();
    ReadWorldPose(owner, body.position, body.rotation);
    body.poseVersion = owner.GetTransform().HierarchyVersion();
    const Quat toBody = body.rotation.Inverse();

    // Each part's centre and turn in the body object's frame.
    scratchFrames_.clear();
    for (ColliderRecord* part : body.parts) {
        if (!part->shape.IsValid()) continue;
        Vec3 position;
        Quat rotation;
        ReadWorldPose(part->collider->Object(), position, rotation);
        const Vec3 centre = position + rotation * part->shape.Offset();
        // World pose is turned into body space: with the body at (0, 2, 0) unrotated, a part
        // centred at (1, 2, 0) is stored as (1, 0, 0).
        scratchFrames_.push_back({part, toBody * (centre - body.position), (toBody * rotation).Normalized()});
    }
    CopyBodySettings(body);
    // Needs scratchFrames_ filled for this body, and must set body.offset before the code below
    // measures parts from it.
    UpdateCenterOfMass(body);

    body.sole = nullptr;
    body.partsOnOtherObjects = false;
    // A lone part that sits on the centre of mass without any turn can serve as the body's shape
    // directly. Anything else needs a compound to hold the child transforms.
    const bool single = scratchFrames_.size() == 1 && scratchFrames_[0].position == body.offset &&
                        SameRotation(scratchFrames_[0].rotation, Quat::Identity());
    if (single) {
        body.compound.reset();
        body.sole = scratchFrames_[0].part;
        body.sole->inBodyFrame.setIdentity();
        rigid.setCollisionShape(body.sole->shape.Shape());
    } else {
        // A body with no valid parts also comes here and gets an empty compound, because Bullet's
        // addRigidBody leaves out a body that has no shape at all.
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(scratchFrames_.size()));
        for (const PartFrame& frame : scratchFrames_) {
            // Bullet takes a body's origin as its centre of mass, so children are placed relative
            // to that. Two equal volumes at x = 0 and x = 2 give an offset of 1 and children at -1
            // and 1.
            frame.part->inBodyFrame = ToBullet(frame.position - body.offset, frame.rotation);
            body.compound->addChildShape(frame.part->inBodyFrame, frame.part->shape.Shape());
            if (&frame.part->collider->Object() != &owner) body.partsOnOtherObjects = true;
        }
        rigid.setCollisionShape(body.compound.get());
    }
    ApplyMassAndFlags(body);
    const btTransform pose = body.BulletTransform(body.position, body.rotation);
    rigid.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms, so a stale one here would turn the jump into speed.
    rigid.setInterpolationWorldTransform(pose);
    AddBody(body);
    body.shapeDirty = false;
}

void PhysicsWorld::UpdateCenterOfMass(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    if (!rigidbody.automaticCenterOfMass) {
        body.offset = rigidbody.centerOfMass;
        return;
    }
    Vec3 weighted;
    float volume = 0.0f;
    // Averages the part centres by volume, as if all parts had the same density: volume 1 at x = 0
    // and volume 3 at x = 4 give x = 3. With no volume the centre falls back to the object's
    // origin.
    for (const PartFrame& frame : scratchFrames_) {
        const float v = frame.part->shape.Volume();
        weighted += frame.position * v;
        volume += v;
    }
    body.offset = volume > 0.0f ? weighted / volume : Vec3::Zero();
    // Written back so that game code reads the computed centre, and so that turning the automatic
    // mode off starts from it.
    rigidbody.centerOfMass = body.offset;
}

void PhysicsWorld::CopyBodySettings(BodyRecord& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    // Comparing with the stored value first means a mass of -1 is logged when it is set and not on
    // every later copy. A tiny positive mass such as 1e-9 is raised by EffectiveMass without a
    // message.
    if (rigidbody.mass != body.mass && !(std::isfinite(rigidbody.mass) && rigidbody.mass > 0.0f)) {
        Log::Error("Rigidbody on '" + rigidbody.Object().Name() + "': mass " + std::to_string(rigidbody.mass) +
                   " must be a number above 0; using the lightest mass instead");
    }
    body.mass = rigidbody.mass;
    body.drag = rigidbody.drag;
    body.angularDrag = rigidbody.angularDrag;
    body.useGravity = rigidbody.useGravity;
    body.isKinematic = rigidbody.isKinematic;
    body.constraints = rigidbody.constraints;
    body.continuousCollision = rigidbody.continuousCollision;
    body.automaticCenterOfMass = rigidbody.automaticCenterOfMass;
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const bool kinematicChanged = rigidbody.isKinematic != body.isKinematic;
    // A manual centre is compared only when the automatic mode is off; otherwise the component's
    // value is just the result written by UpdateCenterOfMass.
    const bool centreChanged = rigidbody.automaticCenterOfMass != body.automaticCenterOfMass ||
                               (!rigidbody.automaticCenterOfMass && rigidbody.centerOfMass != body.offset);
    const bool otherChanged = rigidbody.mass != body.mass || rigidbody.drag != body.drag ||
                              rigidbody.angularDrag != body.angularDrag || rigidbody.useGravity != body.useGravity ||
                              rigidbody.constraints != body.constraints ||
                              rigidbody.continuousCollision != body.continuousCollision ||
                              body.gravityRevision != gravityRevision_ || body.dampingStep != lastStep_;
    if (centreChanged) MarkShapeDirty(body);
    if (!kinematicChanged && !otherChanged) return;
    // Read before RemoveBody clears it. A body that was not yet in the simulation is left for
    // RebuildBodyShape to add.
    const bool wasInWorld = body.inWorld;
    // Bullet sorts bodies into static and moving ones as they are added.
    if (kinematicChanged) RemoveBody(body);
    CopyBodySettings(body);
    if (kinematicChanged && !body.isKinematic) {
        // The motion the simulation derived from the kinematic moves is not the body's own.
        body.body->setLinearVelocity(ToBullet(rigidbody.velocity));
        body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
        body.velocity = rigidbody.velocity;
        body.angularVelocity = rigidbody.angularVelocity;
    }
    ApplyMassAndFlags(body);
    if (kinematicChanged && wasInWorld) AddBody(body);
    if (kinematicChanged) {
        // Triggers riding the body move the way it does now.
        for (auto& collider : colliders_) {
            // Solid parts have no object of their own in the world, so this test picks out just
            // the riding triggers.
            if (collider->body == &body && collider->objectInWorld) Restamp(collider->bulletObject.get());
        }
    }
}

// Expects the body's shape to be set already, since inertia and the continuous collision sizes are
// measured from it.
void PhysicsWorld::ApplyMassAndFlags(BodyRecord& body) {
    btRigidBody& rigid = *body.body;
    const int flags = rigid.getCollisionFlags();
    if (body.isKinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 gives Bullet an inverse mass of 0, so no contact or force can move the body.
        // Bullet also flags it static, and the nonzero mass in the other branch clears that flag
        // again.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const float mass = EffectiveMass(body);
        btVector3 inertia(kBareInertia * mass, kBareInertia * mass, kBareInertia * mass);
        // An empty compound has no extent to measure, so such a body keeps the bare inertia: 0.2
        // on each axis for mass 2.
        if (body.sole != nullptr || (body.compound && body.compound->getNumChildShapes() > 0)) {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
        // This state is left over from being kinematic and would keep the body from ever sleeping.
        // Bullet's ordinary setter does not leave it, hence the forced call.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
        // A sleeping body has to wake, or changed gravity or mass would have no effect until
        // something touched it.
        rigid.activate(true);
    }
    rigid.updateInertiaTensor();
    const bool falls = body.useGravity && !body.isKinematic;
    rigid.setGravity(falls ? ToBullet(gravity_) : btVector3(0, 0, 0));
    // Records which gravity the body was given; ApplyBodySettings redoes the body when the world's
    // revision differs.
    body.gravityRevision = gravityRevision_;
    ApplyDamping(body);
    ApplyConstraints(body);
    ApplyContinuousCollision(body);
}

// Bullet sweeps a sphere inside the body along each step's motion once the body moves more
// than the threshold in a step; a sphere a little smaller than the body's thinnest half keeps
// slow contacts to the ordinary solver.
void PhysicsWorld::ApplyContinuousCollision(BodyRecord& body) {
    btRigidBody& rigid = *body.body;
    const btCollisionShape* shape = rigid.getCollisionShape();
    if (!body.continuousCollision || body.isKinematic || shape == nullptr) {
        // A threshold of 0 switches the sweep off in Bullet.
        rigid.setCcdMotionThreshold(0.0f);
        rigid.setCcdSweptSphereRadius(0.0f);
        return;
    }
    btTransform identity;
    identity.setIdentity();
    btVector3 low;
    btVector3 high;
    // Measured without rotation, because a turned shape would have a larger box and hide the
    // thinnest side. A thinnest half of 0.1 gives a threshold of 0.05 and a radius of 0.08.
    shape->getAabb(identity, low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float thinnest = std::min({half.x(), half.y(), half.z()});
    rigid.setCcdMotionThreshold(thinnest * 0.5f);
    rigid.setCcdSweptSphereRadius(thinnest * 0.8f);
}

void PhysicsWorld::ApplyDamping(BodyRecord& body) {
    body.body->setDamping(DampingFor(body.drag, lastStep_), DampingFor(body.angularDrag, lastStep_));
    body.dampingStep = lastStep_;
}

void PhysicsWorld::ApplyConstraints(BodyRecord& body) {
    using C = RigidbodyConstraints;
    btRigidBody& rigid = *body.body;
    const btVector3 linear = FreeAxes(body.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular = FreeAxes(body.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    // Motion is pushed before the axes are masked and pulled after, so the record ends up with the
    // masked velocity: (3, -2, 0) with y frozen becomes (3, 0, 0). The factors alone would not do
    // this, as they scale impulses and not the speed already held.
    if (!body.isKinematic) body.PushEditedMotion();
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(angular);
    // A frozen axis stops at once rather than coasting on what it had.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
    if (!body.isKinematic) body.PullMotion();
}

void PhysicsWorld::AddBody(BodyRecord& body) {
    if (body.inWorld) return;
    world_->addRigidBody(body.body.get(), CollisionFilter::FilterBits(*body.body), btBroadphaseProxy::AllFilter);
    body.inWorld = true;
}

void PhysicsWorld::RemoveBody(BodyRecord& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::RefreshPairs(btCollisionObject* object) {
    // Bullet drops the object's cached pairs and makes a new broadphase entry, so pairs are
    // filtered afresh. An object without a handle is not in the world and has no pairs to renew.
    if (object != nullptr && object->getBroadphaseHandle() != nullptr) world_->refreshBroadphaseProxy(object);
}

// Finds the Bullet object that stands for a collider: its own if it has one in the world,
// otherwise the body it is part of, or null while neither is in the simulation.
btCollisionObject* PhysicsWorld::ObjectOf(ColliderRecord& record) {
    if (record.objectInWorld) return record.bulletObject.get();
    if (record.inBody && record.body != nullptr && record.body->inWorld) return record.body->body.get();
    return nullptr;
}

void PhysicsWorld::Restamp(btCollisionObject* object) {
    if (object == nullptr) return;
    // The new bits must be in place before the pairs are renewed, or the pairs would be filtered
    // by the old ones.
    CollisionFilter::Restamp(*object);
    RefreshPairs(object);
}

void PhysicsWorld::RefreshAllPairs() {
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    // Refreshing replaces broadphase entries but leaves this array as it is, so walking it by
    // index holds.
    for (int i = 0; i < objects.size(); ++i) RefreshPairs(objects[i]);
}

}  // namespace varn
