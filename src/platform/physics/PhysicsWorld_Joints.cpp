// Hinges (Bullet constraints) and springs (impulses computed here) between bodies.

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/JointRecord.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringJoint.h"

namespace varn {
namespace {

// Keeps each joint record in step with its component and makes the joint act on the bodies.
// PrepareJoints comes first: it builds, rebuilds or releases joints as bodies and settings change,
// and the later passes use the bodies and constraints it leaves in the records. Before a step,
// DriveHingeLimits sets hinge motors and ApplySprings adds impulses, both for the length of that
// step. ReadJoints then copies angles and distances back to the components. A record with
// needsBuild set is picked up again by the next PrepareJoints.
constexpr float kDegreesToRadians = MathUtil::kDeg2Rad;
// The most a hinge stop pushes back within one step: enough to stop any door in the game.
constexpr float kHingeStopImpulse = 1e5f;

// Where the connected anchor is in the world now.
Vec3 ConnectedAnchorInWorld(const Joint& joint, const JointRecord& record) {
    // With no connected body the anchor is already a world point; otherwise it is local to that
    // body's object.
    if (record.connected == nullptr) return joint.connectedAnchor;
    return record.connected->rigidbody->GetTransform().TransformPoint(joint.connectedAnchor);
}

// Takes the pose from the object's Transform, which can be ahead of the pose Bullet holds.
btTransform PoseOf(const BodyRecord& body) {
    const Transform& transform = body.rigidbody->GetTransform();
    return body.BulletTransform(transform.Position(), transform.Rotation());
}

btVector3 VelocityAt(const btRigidBody& body, const btVector3& point) {
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}

// Tells how much speed along the direction a unit impulse gives the point. A push through the
// centre of a body of mass 2 gives 0.5, and a missing or kinematic body gives 0 because it does
// not yield.
float ImpulseDenominator(const BodyRecord* body, const btVector3& point, const btVector3& direction) {
    if (body == nullptr || body->isKinematic) return 0.0f;
    return body->body->computeImpulseDenominator(point, direction);
}

}  // namespace

// Decides for each joint whether it has to wait, be rebuilt, take new limits or stay as it is.
void PhysicsWorld::PrepareJoints() {
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        Joint& joint = *record.joint;
        const Rigidbody* ownBody = joint.Object().GetComponent<Rigidbody>();
        BodyRecord* own = ownBody != nullptr ? ownBody->record_ : nullptr;
        Rigidbody* connectedBody = joint.connectedBody.Get();
        BodyRecord* connected = connectedBody != nullptr ? connectedBody->record_ : nullptr;
        // A connected body that is out of the world (but not gone) holds the joint back.
        const bool waiting = own == nullptr || !own->inWorld || (connectedBody != nullptr && connected == nullptr) ||
                             (connected != nullptr && !connected->inWorld) || connected == own;
        if (waiting) {
            if (record.acting) ReleaseJoint(record);
            // Makes the joint be built afresh once both bodies are in the world, even if no
            // setting has changed by then.
            record.needsBuild = true;
            continue;
        }
        if (record.needsBuild || own != record.own || connected != record.connected || JointSettingsChanged(record)) {
            // The old constraint has to leave the world before the record takes new bodies, since
            // it refers to the old ones.
            ReleaseJoint(record);
            record.own = own;
            record.connected = connected;
            BuildJoint(record);
        } else if (record.hinge) {
            const auto& hinge = static_cast<const HingeJoint&>(joint);
            if (hinge.useLimits != record.useLimits || hinge.limitMin != record.limitMin ||
                hinge.limitMax != record.limitMax) {
                // Limits can change on a living constraint, so the hinge keeps its pivots and need
                // not be rebuilt.
                ApplyHingeLimits(record);
            }
        }
    }
}

// Compares the component with the copies taken by BuildJoint and BuildHinge. Limits are left out
// because PrepareJoints handles them without a rebuild.
bool PhysicsWorld::JointSettingsChanged(const JointRecord& record) const {
    const Joint& joint = *record.joint;
    if (joint.connectedBody.Id().index != record.connectedId.index ||
        joint.connectedBody.Id().serial != record.connectedId.serial || joint.anchor != record.anchor) {
        return true;
    }
    // With automatic configuration the connected anchor is a result of building, so a difference
    // there is no reason to build again.
    if (!joint.autoConfigureConnectedAnchor && joint.connectedAnchor != record.connectedAnchor) return true;
    if (joint.JointKind() == Joint::Kind::Hinge) return static_cast<const HingeJoint&>(joint).axis != record.axis;
    return false;
}

// Expects PrepareJoints to have set own and connected. A spring gets no Bullet constraint; marking
// it as acting is enough for ApplySprings.
void PhysicsWorld::BuildJoint(JointRecord& record) {
    Joint& joint = *record.joint;
    record.anchor = joint.anchor;
    record.connectedId = joint.connectedBody.Id();
    const Vec3 worldAnchor = joint.GetTransform().TransformPoint(joint.anchor);
    // Places the connected anchor where the joint's own anchor is now, so the two start together.
    // With no connected body, an unrotated, unscaled object at (2, 0, 0) and an anchor of (1, 0,
    // 0) give (3, 0, 0).
    if (joint.autoConfigureConnectedAnchor) {
        joint.connectedAnchor = record.connected != nullptr
                                    ? record.connected->rigidbody->GetTransform().InverseTransformPoint(worldAnchor)
                                    : worldAnchor;
    }
    // Copied after the automatic step, so that switching that option off later does not by itself
    // count as a change.
    record.connectedAnchor = joint.connectedAnchor;
    if (joint.JointKind() == Joint::Kind::Hinge) BuildHinge(record);
    record.acting = true;
    record.needsBuild = false;
}

void PhysicsWorld::BuildHinge(JointRecord& record) {
    auto& joint = static_cast<HingeJoint&>(*record.joint);
    // The axis is kept as entered, not normalised; otherwise an axis such as (0, 2, 0) would look
    // changed on every check.
    record.axis = joint.axis;
    Vec3 localAxis = joint.axis.Normalized();
    if (localAxis == Vec3::Zero()) {
        Log::Error("HingeJoint on '" + joint.Object().Name() + "': the axis is zero; turning about x instead");
        localAxis = Vec3::Right();
    }
    btRigidBody& own = *record.own->body;
    const Vec3 worldAnchor = joint.GetTransform().TransformPoint(joint.anchor);
    const btVector3 worldAxis = ToBullet(joint.GetTransform().Rotation() * localAxis);
    // From the transforms: the bodies have not been synced to this frame's moves yet.
    const btTransform ownPose = PoseOf(*record.own);
    const btVector3 pivotInOwn = ownPose.invXform(ToBullet(worldAnchor));
    // A direction needs only the rotation undone, and the transpose of a rotation matrix is its
    // inverse.
    const btVector3 axisInOwn = ownPose.getBasis().transpose() * worldAxis;
    if (record.connected != nullptr) {
        btRigidBody& other = *record.connected->body;
        const btTransform otherPose = PoseOf(*record.connected);
        const btVector3 pivotInOther = otherPose.invXform(ToBullet(ConnectedAnchorInWorld(joint, record)));
        const btVector3 axisInOther = otherPose.getBasis().transpose() * worldAxis;
        record.hinge =
            std::make_unique<btHingeConstraint>(own, other, pivotInOwn, pivotInOther, axisInOwn, axisInOther, false);
    } else {
        record.hinge = std::make_unique<btHingeConstraint>(own, pivotInOwn, axisInOwn, false);
    }
    // Bodies joined by a hinge do not collide with each other.
    world_->addConstraint(record.hinge.get(), true);
    ApplyHingeLimits(record);
}

void PhysicsWorld::ApplyHingeLimits(JointRecord& record) {
    auto& joint = static_cast<HingeJoint&>(*record.joint);
    record.useLimits = joint.useLimits;
    record.limitMin = joint.limitMin;
    record.limitMax = joint.limitMax;
    if (joint.limitMin > joint.limitMax) {
        Log::Error("HingeJoint on '" + joint.Object().Name() + "': limit min " + std::to_string(joint.limitMin) +
                   " is above max " + std::to_string(joint.limitMax) + "; using them swapped");
        std::swap(record.limitMin, record.limitMax);
    }
    // The limits are kept by DriveHingeLimits; Bullet's own only act once a hinge is past them.
    record.hinge->setLimit(1.0f, -1.0f);
    // DriveHingeLimits passes over hinges without limits, so a motor left on by an earlier step
    // would go on driving.
    if (!joint.useLimits) record.hinge->enableMotor(false);
    // A sleeping body would not respond to the new limits.
    record.own->body->activate(true);
    if (record.connected != nullptr) record.connected->body->activate(true);
}

// Has to run before each step with that step's length, because the motor speed it sets is right
// for one step only.
void PhysicsWorld::DriveHingeLimits(float fixedDeltaTime) {
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (!record.hinge || !record.useLimits) continue;
        btHingeConstraint& hinge = *record.hinge;
        // For a hinge to the world, Bullet supplies a fixed body as B, so both kinds of hinge take
        // the same path.
        const btRigidBody& a = hinge.getRigidBodyA();
        const btRigidBody& b = hinge.getRigidBodyB();
        const float angle = hinge.getHingeAngle();
        // Bullet keeps the hinge axis in the third column of the frame; the body's basis turns it
        // into world space.
        const btVector3 axis = a.getWorldTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
        const float speed = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
        const float low = record.limitMin * kDegreesToRadians;
        const float high = record.limitMax * kDegreesToRadians;
        const float predicted = angle + speed * fixedDeltaTime;
        // Where the step would carry the hinge past a stop, it is told to arrive at the stop
        // instead, within this same step: the stop holds even against a hard knock.
        float stop = 0.0f;
        if (predicted > high) {
            stop = high;
        } else if (predicted < low) {
            stop = low;
        } else {
            // A motor left on between the stops would hold back a hinge that should swing freely.
            hinge.enableMotor(false);
            continue;
        }
        // At angle 1.5 and speed 10 with a step of 0.02, the hinge would reach 1.7. With a stop at
        // 1.6 the motor is told to turn at 0.1 / 0.02 = 5 radians per second. A hinge already past
        // a stop gets a speed that leads back.
        hinge.enableAngularMotor(true, (stop - angle) / fixedDeltaTime, kHingeStopImpulse);
    }
}

// The world holds a plain pointer to the constraint, so it is removed there before being
// destroyed. needsBuild is left to the callers, as PrepareJoints may build again at once.
void PhysicsWorld::ReleaseJoint(JointRecord& record) {
    if (record.hinge) {
        world_->removeConstraint(record.hinge.get());
        record.hinge.reset();
    }
    record.acting = false;
    record.own = nullptr;
    record.connected = nullptr;
}

// Covers joints holding the body at either end. The body must still exist at this point, because
// Bullet reaches through the constraint to its bodies when removing it.
void PhysicsWorld::ReleaseJointsOf(const BodyRecord& body) {
    for (auto& record : joints_) {
        if (record->own != &body && record->connected != &body) continue;
        ReleaseJoint(*record);
        record->needsBuild = true;
    }
}

void PhysicsWorld::ApplySprings(float fixedDeltaTime) {
    const float dt = fixedDeltaTime;
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (!record.acting || record.joint->JointKind() != Joint::Kind::Spring) continue;
        auto& spring = static_cast<SpringJoint&>(*record.joint);
        const Vec3 anchorA = spring.GetTransform().TransformPoint(spring.anchor);
        const Vec3 anchorB = ConnectedAnchorInWorld(spring, record);
        const Vec3 apart = anchorB - anchorA;
        const float distance = apart.Length();
        // Written before the early exits below, so a slack spring reports its length too.
        spring.currentDistance = distance;
        // Positive when stretched, negative when squeezed, zero in between: with limits 1 and 2, a
        // distance of 2.5 gives 0.5 and 0.8 gives -0.2.
        float excess = 0.0f;
        if (distance > spring.maxDistance) {
            excess = distance - spring.maxDistance;
        } else if (distance < spring.minDistance) {
            excess = distance - spring.minDistance;
        }
        // Anchors that coincide give no direction to push in, and dividing by their distance would
        // fail.
        if (excess == 0.0f || distance < 1e-6f) continue;
        const btVector3 n = ToBullet(apart / distance);
        const btVector3 pA = ToBullet(anchorA);
        const btVector3 pB = ToBullet(anchorB);
        btRigidBody& a = *record.own->body;
        const btVector3 vA = VelocityAt(a, pA);
        const btVector3 vB = record.connected != nullptr ? VelocityAt(*record.connected->body, pB) : btVector3(0, 0, 0);
        const float separating = (vB - vA).dot(n);
        const float denominator = ImpulseDenominator(record.own, pA, n) + ImpulseDenominator(record.connected, pB, n);
        // Zero means neither side can move. Written as a negation, the test turns away NaN as
        // well.
        if (!(denominator > 0.0f)) continue;
        // Implicit in the spring and the damper, so stiff springs on light bodies stay stable.
        const float k = std::max(spring.spring, 0.0f);
        const float c = std::max(spring.damper, 0.0f);
        // Uses the stretch expected at the end of the step. With dt 0.02, k 100, c 0, excess 0.5,
        // no separating speed and a denominator of 1, this is 0.02 * 50 / 1.04, about 0.96.
        const float impulse = dt * (k * excess + (k * dt + c) * separating) / (1.0f + dt * denominator * (k * dt + c));
        if (!record.own->isKinematic) {
            // A positive impulse pulls this body towards the other anchor, and the other body gets
            // the opposite one. Applied off the centre of mass, it also turns the body.
            a.applyImpulse(n * impulse, pA - a.getCenterOfMassPosition());
            a.activate(true);
        }
        if (record.connected != nullptr && !record.connected->isKinematic) {
            btRigidBody& b = *record.connected->body;
            b.applyImpulse(-n * impulse, pB - b.getCenterOfMassPosition());
            b.activate(true);
        }
    }
}

void PhysicsWorld::ReadJoints() {
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (!record.acting) continue;
        if (record.hinge) {
            static_cast<HingeJoint&>(*record.joint).angle = record.hinge->getHingeAngle() * MathUtil::kRad2Deg;
        } else if (record.joint->JointKind() == Joint::Kind::Spring) {
            auto& spring = static_cast<SpringJoint&>(*record.joint);
            // Measured from the Transforms, so it shows the step's motion only once that has been
            // written to them.
            spring.currentDistance = Vec3::Distance(spring.GetTransform().TransformPoint(spring.anchor),
                                                    ConnectedAnchorInWorld(spring, record));
        }
    }
}

}  // namespace varn
