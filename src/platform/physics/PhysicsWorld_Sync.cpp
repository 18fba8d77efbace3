// Exchanging poses and motion between the transforms and the simulation around each step.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TransformPose.h"

namespace varn {

// Copies a collider's world pose to its Bullet object, returning early when the pose equals the
// cached one so that still colliders cost no bounds update.
void PhysicsWorld::SyncColliderPose(ColliderRecord& record) {
    Vec3 position;
    Quat rotation;
    ReadWorldPose(*record.object, position, rotation);
    if (position == record.position && SameRotation(rotation, record.rotation)) return;
    record.position = position;
    record.rotation = rotation;
    btCollisionObject& object = *record.bulletObject;
    // The Bullet object sits at the shape's centre, not the object's origin: position (0, 2, 0)
    // unrotated with offset (0, 0.5, 0) gives (0, 2.5, 0).
    object.setWorldTransform(ToBullet(position + rotation * record.shapeOffset, rotation));
    // Runs once per bodiless collider, at its first change of pose; the flag keeps later moves
    // from forcing the state again.
    if (record.body == nullptr && !record.moving) {
        record.moving = true;
        object.forceActivationState(ACTIVE_TAG);
    }
    // The broadphase holds its own copy of the bounds, so without this, queries would still look
    // in the old place.
    world_->updateSingleAabb(&object);
}

void PhysicsWorld::SyncBodyPose(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const std::uint64_t version = rigidbody.Object().GetTransform().HierarchyVersion();
    // A pending move wins over an edited transform. When only one half was requested, the other
    // comes from the transform, which keeps its old pose until WriteBack.
    if (rigidbody.hasMovePosition_ || rigidbody.hasMoveRotation_) {
        Vec3 position;
        Quat rotation;
        ReadWorldPose(rigidbody.Object(), position, rotation);
        const Vec3 target = rigidbody.hasMovePosition_ ? rigidbody.movePosition_ : position;
        const Quat turn = rigidbody.hasMoveRotation_ ? rigidbody.moveRotation_.Normalized() : rotation;
        rigidbody.hasMovePosition_ = false;
        rigidbody.hasMoveRotation_ = false;
        rigid.setWorldTransform(body.BulletTransform(target, turn));
        // A kinematic body travels (the step derives its velocity); a dynamic one is placed.
        if (!body.isKinematic) {
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
            rigid.activate(true);
        }
        body.movedThisStep = true;
    } else if (version != body.poseVersion) {
        // Game code wrote the transform (or a parent's): a changed pose teleports the body.
        Vec3 position;
        Quat rotation;
        ReadWorldPose(rigidbody.Object(), position, rotation);
        // Stored even if the pose turns out equal, so the same version is not examined again next
        // time and a rewrite of the same pose wakes nothing.
        body.poseVersion = version;
        if (position != body.position || !SameRotation(rotation, body.rotation)) {
            const btTransform pose = body.BulletTransform(position, rotation);
            rigid.setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the gap between these two
            // transforms; making them equal keeps a teleport from counting as motion.
            rigid.setInterpolationWorldTransform(pose);
            if (!body.isKinematic) rigid.activate(true);
            body.position = position;
            body.rotation = rotation;
        }
    }
    if (!body.isKinematic) body.PushEditedMotion();
    // Must follow the pose handling above, because the parts are placed relative to body.position
    // and body.rotation.
    if (body.partsOnOtherObjects) SyncCompoundParts(body);
}

void PhysicsWorld::SyncCompoundParts(BodyRecord& body) {
    const Quat toBody = body.rotation.Inverse();
    bool changed = false;
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        auto* part = static_cast<ColliderRecord*>(body.compound->getChildShape(i)->getUserPointer());
        Vec3 position;
        Quat rotation;
        ReadWorldPose(part->collider->Object(), position, rotation);
        // Part centre in the body's frame, measured from the compound's origin: body at (10, 0, 0)
        // unrotated with offset (0, 1, 0) and a part at (12, 0, 0) without shape offset give (2,
        // -1, 0).
        const Vec3 centre = toBody * (position + rotation * part->shape.Offset() - body.position) - body.offset;
        const btTransform frame = ToBullet(centre, (toBody * rotation).Normalized());
        if (frame == part->inBodyFrame) continue;
        part->inBodyFrame = frame;
        // Passing false puts off the bounds recalculation, which then runs once after the loop
        // however many parts moved.
        body.compound->updateChildTransform(i, frame, false);
        changed = true;
    }
    if (changed) body.compound->recalculateLocalAabb();
}

void PhysicsWorld::CaptureStepVelocity(BodyRecord& body) {
    if (body.isKinematic) return;
    btRigidBody& rigid = *body.body;
    if (body.pendingAngularAcceleration != Vec3::Zero()) {
        // Acceleration times step length, masked per axis by the angular factor: (0, 10, 0) over
        // 0.02 s adds 0.2 rad/s about Y, or nothing if that axis has factor 0.
        rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                 ToBullet(body.pendingAngularAcceleration * lastStep_) * rigid.getAngularFactor());
        body.pendingAngularAcceleration = Vec3::Zero();
        rigid.activate(true);
    }
    // Read after the pending acceleration is added, so the captured velocities include it.
    body.stepVelocity = ToVec3(rigid.getLinearVelocity());
    body.stepAngularVelocity = ToVec3(rigid.getAngularVelocity());
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        if (!body.inWorld) continue;
        const btRigidBody& rigid = *body.body;
        // A kinematic body is written only after a requested move, since otherwise its transform
        // is already the source of the pose. Sleeping dynamic bodies are left alone.
        const bool moved = body.isKinematic ? body.movedThisStep : rigid.isActive();
        body.movedThisStep = false;
        if (moved) {
            const btTransform& pose = rigid.getWorldTransform();
            const Quat rotation = ToQuat(pose.getRotation());
            SceneObject& object = body.rigidbody->Object();
            // Undoes the body offset: Bullet origin (0, 3, 0) unrotated with offset (0, 1, 0) puts
            // the object at (0, 2, 0).
            WriteWorldPose(object, ToVec3(pose.getOrigin()) - rotation * body.offset, rotation);
            // Read back rather than kept from the values above, because a trip through parent
            // transforms can round them and the next SyncBodyPose compares against what the
            // transform reports.
            ReadWorldPose(object, body.position, body.rotation);
            // The simulation's own write is no move by game code.
            body.poseVersion = object.GetTransform().HierarchyVersion();
        }
        // A body that just fell asleep had its motion zeroed; that too is read back.
        if (!body.isKinematic) body.PullMotion();
    }
}

}  // namespace varn
