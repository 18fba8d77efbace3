#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace varn {

class PhysicsWorld;
struct BodyRecord;

// A body the simulation moves. It joins the physics world in OnEnable and leaves it in
// OnDisable; the colliders on its object and on children without a body of their own make up
// its shape.
//
// The settings below are plain fields: edits take effect before the next physics step.
// velocity and angularVelocity are read back after every step; a value written to them
// replaces the body's motion at the next step. Forces act at the next step; impulses and
// velocity changes act at once. A kinematic body is moved by its transform (or MovePosition)
// and pushes others without being pushed; moving the transform of any body teleports it.
class Rigidbody : public Component {
    VARN_COMPONENT(Rigidbody)

    float mass = 1.0f;
    // Linear and angular drag: each step the speed is divided by (1 + drag * step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Sweeps the body along its motion each step, so that a fast body (a car at full speed,
    // an aircraft) stops at a thin wall or the ground instead of passing through it between
    // two steps. Costs a little per step; off by default.
    bool continuousCollision = false;
    // In the object's frame (rotated, not scaled). While automaticCenterOfMass is on the world
    // keeps it at the volume-weighted centre of the colliders.
    Vec3 centerOfMass;
    bool automaticCenterOfMass = true;
    // World velocity (units per second) and angular velocity (radians per second).
    Vec3 velocity;
    Vec3 angularVelocity;

    ~Rigidbody() override;
    void OnEnable() final;
    void OnDisable() final;
    // The physics components themselves override no contact hook, so they do not count as
    // listeners (Component::ListensToContacts) and the world tells them nothing.

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from center that fades linearly to nothing at radius (radius 0: no fading).
    // The push direction is taken from a point upwardsModifier below center, so that a positive
    // modifier throws bodies upward.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Sets an explicit centre of mass (turns the automatic one off), or turns it back on.
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Moves the body at the next step. A kinematic body travels there (and pushes what is in
    // the way); a dynamic one is placed there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    Vec3 Position() const;
    Quat Rotation() const;

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;
    bool IsInWorld() const { return record_ != nullptr; }

private:
    friend class PhysicsWorld;
    void ApplyLinear(Vec3 amount, ForceMode mode, const Vec3* atPosition);
    void ApplyAngular(Vec3 amount, ForceMode mode);

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    // As Collider::pooled_.
    bool pooled_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
};

}  // namespace varn
