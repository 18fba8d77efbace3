#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Rigidbody;

// A drivable car on the physics engine: a Rigidbody on this object held up by four
// ray-cast wheels (spring and damper), pushed along its heading by the engine, slowed by the
// brakes, kept from sliding sideways by the tyres' grip and turned by the front wheels.
//
// Inputs are plain fields: `throttleInput` 0..1, `brakeInput` 0..1, `steerInput` -1..1 (right
// positive), `clutchInput` 0..1 (1 disengages the engine from the wheels), `handbrake`. With
// `useInput` on and the engine running they are refreshed from the platform input each frame
// (see docs/packages.md for the axes and touch buttons); code may set them at any time before a
// physics step, and the step uses whatever they hold after every component's PhysicsUpdate.
//
// `direction` is the gear direction: 1 drives forward, -1 in reverse. Holding the brake at a
// standstill changes to reverse, holding the throttle at a standstill in reverse changes back.
// `speed` is the speed along the car's heading in km/h, without sign. The engine drives only
// while `engineRunning`; a disabled controller exerts no forces at all.
class CarController : public Component {
    VARN_COMPONENT(CarController)

    static constexpr float kKmhPerUnit = 3.6f;

    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float clutchInput = 0.0f;
    bool handbrake = false;
    int direction = 1;
    float speed = 0.0f;
    bool engineRunning = false;
    bool useInput = true;
    // Where the body's centre of mass sits (and whose forward the game boosts along); the
    // body's own centre is used when it is not set.
    ObjectRef centerOfMass;

    // Tuning.
    float maxSpeed = 160.0f;        // km/h forward
    float maxReverseSpeed = 30.0f;  // km/h backward
    float engineAcceleration = 9.0f;
    float brakeDeceleration = 18.0f;
    float rollingDeceleration = 0.6f;
    float maxSteerAngle = 35.0f;
    float steerResponse = 8.0f;
    float sideGrip = 10.0f;
    float wheelBase = 2.6f;
    float trackWidth = 1.6f;
    float wheelRadius = 0.35f;
    // Height of the wheel mounts above the object's origin, and the spring's travel below them.
    float mountHeight = 0.1f;
    float suspensionTravel = 0.5f;
    float suspensionStiffness = 45.0f;
    float suspensionDamping = 7.0f;

    // The forward speed in km/h (signed: negative when rolling backwards) of the last step.
    float SignedSpeed() const { return signedSpeed_; }
    int GroundedWheels() const { return groundedWheels_; }
    // Sets the speed along the heading, in km/h (0 stops the car dead).
    void SetSpeed(float kmh);
    void StartEngine() { engineRunning = true; }
    void StopEngine() { engineRunning = false; }
    // The heading the game pushes along: the centre-of-mass object's forward, else the car's.
    Vec3 BoostForward() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One physics step of the car, run by the car service after every PhysicsUpdate.
    void StepPhysics(float dt);

private:
    void ReadPlatformInput();
    void ApplyPedal(float pedal);
    int StepSuspension(Rigidbody& body, float dt);
    void StepDrive(Rigidbody& body, float dt);
    void StepSteering(Rigidbody& body, float dt);
    void MeasureSpeed(const Rigidbody& body);

    Ref<Rigidbody> body_;
    float signedSpeed_ = 0.0f;
    float steerAngle_ = 0.0f;
    int groundedWheels_ = 0;
};

}  // namespace varn
