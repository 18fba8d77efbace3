/*
 * Turns forces, torques, moves and sleep requests on a rigid body component into calls on its
 * Bullet body. The public force methods check their vectors, then meet in ApplyLinear or
 * ApplyAngular, which bring changed settings and motion up to date before touching the body.
 * Forces and angular accelerations wait for the simulation step, while impulses change the
 * velocity at once and are read back into the component. MovePosition and MoveRotation only leave
 * a request that the world's SyncBodyPose consumes. A null record_ means there is no simulated
 * body, and each method then does nothing or falls back to the component's own data.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn {
namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Logs and returns false so that the caller drops the whole call; a single NaN would otherwise
// spread through the body's velocity and pose.
bool CheckFinite(const Rigidbody& body, const char* operation, Vec3 v) {
    if (IsFinite(v)) return true;
    Log::Error(std::string("Rigidbody.") + operation + " on '" + body.Object().Name() +
               "': the vector is not finite; ignored");
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this, false);
}

void Rigidbody::OnEnable() {
    // Set before Register and not cleared by OnDisable, so the later checks need record_ as well
    // to tell whether a body exists.
    world_ = &Object().OwnerEngine().Service<PhysicsWorld>();
    world_->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this, true);
}

void Rigidbody::ApplyLinear(Vec3 amount, ForceMode mode, const Vec3* atPosition) {
    if (record_ == nullptr) return;
    // Settings written this frame (isKinematic, mass) count for the push that follows them.
    if (isKinematic != record_->isKinematic || mass != record_->mass) world_->ApplyBodySettings(*record_);
    if (record_->isKinematic) return;
    btRigidBody& body = *record_->body;
    // Goes before the push so that a velocity written by game code is in the body when the impulse
    // adds to it, and PullMotion reads back the sum.
    record_->PushEditedMotion();
    // An inverse mass of zero means immovable to Bullet; mass 0 then turns mass-independent modes
    // into a zero vector instead of dividing by zero.
    const float mass = body.getInvMass() > 0.0f ? 1.0f / body.getInvMass() : 0.0f;
    const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Bullet divides by mass, so mass-independent modes multiply by it first: an acceleration of 3
    // on a mass of 2 becomes a force of 6.
    const btVector3 vector = ToBullet(amount) * (scaleByMass ? mass : 1.0f);
    // Lever arm from the centre of mass in world axes. Without a position it is left uninitialized
    // and the central calls below ignore it.
    const btVector3 arm = atPosition != nullptr ? ToBullet(*atPosition) - body.getCenterOfMassPosition() : btVector3();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        if (atPosition != nullptr) {
            body.applyForce(vector, arm);
        } else {
            body.applyCentralForce(vector);
        }
    } else {
        if (atPosition != nullptr) {
            body.applyImpulse(vector, arm);
        } else {
            body.applyCentralImpulse(vector);
        }
        // Only impulses change the velocity right away; forces add up inside Bullet until the
        // step, so they leave nothing to read back.
        record_->PullMotion();
    }
    body.activate(true);
}

void Rigidbody::ApplyAngular(Vec3 amount, ForceMode mode) {
    if (record_ == nullptr) return;
    // Constraints matter here because they decide the angular factor used below.
    if (isKinematic != record_->isKinematic || constraints != record_->constraints) world_->ApplyBodySettings(*record_);
    if (record_->isKinematic) return;
    btRigidBody& body = *record_->body;
    record_->PushEditedMotion();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBullet(amount));
            break;
        case ForceMode::Acceleration:
            // Held back until CaptureStepVelocity multiplies it by the step length, which keeps
            // the inertia tensor out of it. Several calls add up.
            record_->pendingAngularAcceleration += amount;
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBullet(amount));
            break;
        case ForceMode::VelocityChange:
            // Bullet's torque calls apply the angular factor themselves, but setAngularVelocity
            // does not, so locked axes are masked by hand.
            body.setAngularVelocity(body.getAngularVelocity() + ToBullet(amount) * body.getAngularFactor());
            break;
    }
    record_->PullMotion();
    body.activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (CheckFinite(*this, "AddForce", force)) ApplyLinear(force, mode, nullptr);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    // The vector is given in the object's axes and rotated to world axes, which ApplyLinear
    // expects.
    if (CheckFinite(*this, "AddRelativeForce", force)) ApplyLinear(GetTransform().Rotation() * force, mode, nullptr);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (CheckFinite(*this, "AddForceAtPosition", force) && CheckFinite(*this, "AddForceAtPosition", position)) {
        ApplyLinear(force, mode, &position);
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (CheckFinite(*this, "AddTorque", torque)) ApplyAngular(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    if (CheckFinite(*this, "AddRelativeTorque", torque)) ApplyAngular(GetTransform().Rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckFinite(*this, "AddExplosionForce", center)) {
        Log::Error("Rigidbody.AddExplosionForce on '" + Object().Name() +
                   "': force, radius and modifier must be finite");
        return;
    }
    const Vec3 body = WorldCenterOfMass();
    const float distance = Vec3::Distance(body, center);
    // A radius of zero or less means no range limit and, below, no falloff.
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff to zero at the rim: force 100 with radius 10 at distance 4 gives 0.6, so 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the centre for the direction only, not for the distance: a body at (3,
    // 0, 0), centre at the origin and modifier 4 give (0.6, 0.8, 0).
    Vec3 direction = (body - (center - Vec3(0.0f, upwardsModifier, 0.0f))).Normalized();
    // A body exactly on the lowered centre has no direction of its own, so it goes straight up.
    if (direction == Vec3::Zero()) direction = Vec3::Up();
    ApplyLinear(direction * (force * falloff), mode, nullptr);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMass = local;
    // An explicit centre switches the automatic one off. ResetCenterOfMass only flips this flag
    // back and leaves the stored vector as it was.
    automaticCenterOfMass = false;
}

void Rigidbody::ResetCenterOfMass() {
    automaticCenterOfMass = true;
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (record_ != nullptr) return ToVec3(record_->body->getCenterOfMassPosition());
    // Without a body the stored field is used as it stands, even in automatic mode.
    return GetTransform().Position() + GetTransform().Rotation() * centerOfMass;
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    if (record_ == nullptr) return velocity;
    const btRigidBody& body = *record_->body;
    // Linear velocity plus spin cross arm: 2 rad/s about Y at arm (1, 0, 0) adds (0, 0, -2). The
    // fallback above ignores spin.
    return ToVec3(body.getVelocityInLocalPoint(ToBullet(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!CheckFinite(*this, "MovePosition", position)) return;
    if (record_ == nullptr) {
        GetTransform().SetPosition(position);
        return;
    }
    // A second call before the next sync replaces the first target; the moves do not add up.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (record_ == nullptr) {
        GetTransform().SetRotation(rotation);
        return;
    }
    hasMoveRotation_ = true;
    // Kept as given; SyncBodyPose normalizes it on use.
    moveRotation_ = rotation;
}

Vec3 Rigidbody::Position() const {
    // Comes from the transform, so a pending MovePosition does not show until WriteBack has run.
    return GetTransform().Position();
}
Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::WakeUp() {
    if (record_ != nullptr) record_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (record_ == nullptr || record_->isKinematic) return;
    btRigidBody& body = *record_->body;
    // Cleared before sleeping so no old motion resumes on waking; PullMotion then brings the zeros
    // to the component.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
    record_->PullMotion();
}

bool Rigidbody::IsSleeping() const {
    // Kinematic bodies and components without a body never count as sleeping.
    return record_ != nullptr && !record_->isKinematic && !record_->body->isActive();
}

// The strings are names separate from the members, so renaming a member does not change the
// registered name. The three operations take no arguments.
VARN_REGISTER(Rigidbody, Component) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("angularDrag", &Rigidbody::angularDrag);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("constraints", &Rigidbody::constraints);
    type.Field("continuousCollision", &Rigidbody::continuousCollision);
    type.Field("centerOfMass", &Rigidbody::centerOfMass);
    type.Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    type.Field("velocity", &Rigidbody::velocity);
    type.Field("angularVelocity", &Rigidbody::angularVelocity);
    type.Operation("WakeUp", &Rigidbody::WakeUp);
    type.Operation("Sleep", &Rigidbody::Sleep);
    type.Operation("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

}  // namespace varn
