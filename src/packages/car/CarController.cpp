/*
 * Simulates a car as one rigid body held up by four rays, with no separate wheel bodies. Update
 * turns keys and touch buttons into pedal, steering and handbrake inputs, unless useInput is off
 * and other code writes them. StepPhysics, called from outside with the step length, applies those
 * inputs: suspension first, because it counts the grounded wheels, then drive and steering, which
 * scale their forces by that count. The measured speed flows back to ApplyPedal, where it decides
 * between braking and changing gear.
 */
#include "packages/car/CarController.h"

#include <array>
#include <cmath>

#include "packages/car/CarPhysicsService.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

namespace {
constexpr int kWheelCount = 4;
constexpr int kHitCapacity = 8;
// Below this (km/h) the car counts as standing, and the pedals may change gear.
constexpr float kStandstill = 1.0f;

float Pressed(std::string_view touchButton) {
    return TouchButtons::Get(touchButton) ? 1.0f : 0.0f;
}
}  // namespace

void CarController::OnCreate() {
    body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
}

void CarController::OnEnable() {
    // The body may have been added after OnCreate ran, so the lookup is repeated here and in
    // StepPhysics while none is held.
    if (!body_) body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    if (Rigidbody* body = body_.Get(); body != nullptr && centerOfMass) {
        // The difference of two positions is a vector, so it is converted as a direction;
        // converting it as a point would subtract the car's position a second time.
        body->SetCenterOfMass(GetTransform().InverseTransformDirection(centerOfMass->GetTransform().Position() -
                                                                       GetTransform().Position()));
    }
    CarPhysicsService::Current().Add(*this);
}

void CarController::OnDisable() {
    CarPhysicsService::Current().Remove(*this);
}

void CarController::Update() {
    if (useInput && engineRunning) ReadPlatformInput();
}

void CarController::ReadPlatformInput() {
    const float pedal = Input::GetAxis("Vertical") + Pressed("CarGas") - Pressed("CarBrake");
    // Keyboard and touch add up, so both together could reach 2 without the clamp. Gas and brake
    // held at once cancel out, and the car coasts.
    ApplyPedal(MathUtil::Clamp(pedal, -1.0f, 1.0f));
    const float steer = Input::GetAxis("Horizontal") + Pressed("CarRight") - Pressed("CarLeft");
    steerInput = MathUtil::Clamp(steer, -1.0f, 1.0f);
    handbrake = Input::GetKey("Space") || TouchButtons::Get("CarHandbrake");
}

// Sets at most one of throttle and brake. Driving forward at 30 km/h with pedal -1 gives brake 1;
// once the speed is down to 1 km/h or less, the same pedal sets direction to -1 and gives throttle
// 1. Releasing the pedal keeps the gear.
void CarController::ApplyPedal(float pedal) {
    throttleInput = 0.0f;
    brakeInput = 0.0f;
    if (pedal == 0.0f) return;
    // The pedal pointing the way the car goes is the throttle; the other one brakes until
    // the car stands, then puts it in gear that way.
    const float wanted = pedal > 0.0f ? 1.0f : -1.0f;
    if (static_cast<float>(direction) == wanted) {
        throttleInput = std::fabs(pedal);
        return;
    }
    // Multiplying by direction makes the speed positive when the car moves the way its gear
    // points. A car rolling against its gear gives a negative value, so it changes gear at once
    // without braking.
    if (signedSpeed_ * static_cast<float>(direction) > kStandstill) {
        brakeInput = std::fabs(pedal);
        return;
    }
    direction = pedal > 0.0f ? 1 : -1;
    throttleInput = std::fabs(pedal);
}

Vec3 CarController::BoostForward() const {
    if (SceneObject* com = centerOfMass.Get()) return com->GetTransform().Forward();
    return GetTransform().Forward();
}

// Replaces the whole velocity, including any sideways or falling part, with one along the car's
// forward axis. A negative value drives backwards, and zero also stops any spin.
void CarController::SetSpeed(float kmh) {
    signedSpeed_ = kmh;
    speed = std::fabs(kmh);
    Rigidbody* body = body_.Get();
    if (body == nullptr) return;
    body->velocity = GetTransform().Forward() * (kmh / kKmhPerUnit);
    if (kmh == 0.0f) body->angularVelocity = Vec3::Zero();
}

void CarController::StepPhysics(float dt) {
    if (!body_) body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    Rigidbody* body = body_.Get();
    if (body == nullptr || !IsActiveAndEnabled()) return;
    if (body->isKinematic) {
        // Forces do not move a kinematic body, so the step is skipped and no wheel counts as
        // grounded.
        groundedWheels_ = 0;
        return;
    }
    MeasureSpeed(*body);
    groundedWheels_ = StepSuspension(*body, dt);
    // In the air there is nothing to push against, so neither drive nor steering acts, and the
    // steering angle stays where it was.
    if (groundedWheels_ > 0) {
        StepDrive(*body, dt);
        StepSteering(*body, dt);
    }
    MeasureSpeed(*body);
}

// Casts one ray per wheel down the car's own axis and pushes the body up at each mount like a
// damped spring. Returns how many wheels found ground, including those whose spring gives no push
// in this step.
int CarController::StepSuspension(Rigidbody& body, float dt) {
    (void)dt;
    const Transform& transform = GetTransform();
    const Vec3 up = transform.Up();
    const float reach = suspensionTravel + wheelRadius;
    // Each wheel carries a quarter of the mass. The push is worked out per unit of mass and
    // multiplied by this, so the same stiffness suits light and heavy cars.
    const float perWheelMass = body.mass / static_cast<float>(kWheelCount);
    const std::array<Vec3, kWheelCount> mounts = {
        Vec3{-trackWidth * 0.5f, mountHeight, wheelBase * 0.5f},
        Vec3{trackWidth * 0.5f, mountHeight, wheelBase * 0.5f},
        Vec3{-trackWidth * 0.5f, mountHeight, -wheelBase * 0.5f},
        Vec3{trackWidth * 0.5f, mountHeight, -wheelBase * 0.5f},
    };
    std::array<RaycastHit, kHitCapacity> hits{};
    int grounded = 0;
    for (const Vec3& local : mounts) {
        const Vec3 mount = transform.TransformPoint(local);
        const int count = Physics::RaycastNonAlloc(mount, -up, hits.data(), kHitCapacity, reach, kDefaultRaycastLayers,
                                                   QueryTriggerInteraction::Ignore);
        const RaycastHit* ground = nullptr;
        for (int h = 0; h < count; ++h) {
            Collider* collider = hits[static_cast<std::size_t>(h)].collider;
            // The ray can meet the car's own colliders, which must not hold it up. The first other
            // hit is taken as ground, so this relies on hits arriving nearest first.
            if (collider != nullptr && collider->AttachedRigidbody() == &body) continue;
            ground = &hits[static_cast<std::size_t>(h)];
            break;
        }
        if (ground == nullptr) continue;
        ++grounded;
        const float compression = reach - ground->distance;
        // Positive while the mount moves up, away from the ground. The damping term therefore
        // weakens the push on the way up and strengthens it on the way down, which calms the
        // bouncing.
        const float closing = Vec3::Dot(body.GetPointVelocity(mount), up);
        const float push = suspensionStiffness * compression - suspensionDamping * closing;
        // A negative push would pull the car down onto the road, so it is dropped.
        if (push > 0.0f) body.AddForceAtPosition(up * (push * perWheelMass), mount, ForceMode::Force);
    }
    return grounded;
}

void CarController::StepDrive(Rigidbody& body, float dt) {
    const Vec3 forward = GetTransform().Forward();
    const Vec3 right = GetTransform().Right();
    // The share of wheels on the ground: with two of four touching, every force below is halved.
    const float grip = static_cast<float>(groundedWheels_) / static_cast<float>(kWheelCount);
    const float forwardSpeed = Vec3::Dot(body.velocity, forward);

    // Tyres do not slide sideways (much).
    const float sideways = Vec3::Dot(body.velocity, right);
    // Takes away a fraction of the sideways speed in each step. With sideGrip 10, a step of 0.02
    // and all wheels down, a slide of 3 loses 0.6. The clamp keeps a long step from reversing the
    // slide.
    body.AddForce(right * (-sideways * MathUtil::Clamp01(sideGrip * dt) * grip), ForceMode::VelocityChange);

    const float gear = static_cast<float>(direction);
    const float limit = (direction >= 0 ? maxSpeed : maxReverseSpeed) / kKmhPerUnit;
    const float drive = engineRunning ? throttleInput * (1.0f - MathUtil::Clamp01(clutchInput)) : 0.0f;
    // Multiplying by the gear lets one comparison serve both directions: in reverse, -5 times -1
    // is 5. The limit only stops the engine from pushing; a car going downhill can still exceed
    // it.
    if (drive > 0.0f && forwardSpeed * gear < limit) {
        body.AddForce(forward * (gear * drive * engineAcceleration * grip), ForceMode::Acceleration);
    }

    // Rolling resistance acts only while the engine is not driving, and braking comes on top. The
    // handbrake counts as a fully pressed brake.
    float slowing = rollingDeceleration * (drive > 0.0f ? 0.0f : 1.0f);
    slowing += brakeDeceleration * MathUtil::Clamp01(handbrake ? 1.0f : brakeInput);
    if (slowing > 0.0f && forwardSpeed != 0.0f) {
        // Capped at the current speed, so braking ends at a standstill. At speed 0.1, a slowing of
        // 8 over 0.02 seconds would take 0.16 and send the car backwards.
        const float change = MathUtil::Min(std::fabs(forwardSpeed), slowing * grip * dt);
        body.AddForce(forward * (forwardSpeed > 0.0f ? -change : change), ForceMode::VelocityChange);
    }
}

void CarController::StepSteering(Rigidbody& body, float dt) {
    const float wanted = MathUtil::Clamp(steerInput, -1.0f, 1.0f) * maxSteerAngle;
    // The wheels turn at a limited rate: from straight ahead to full lock takes 1 / steerResponse
    // seconds.
    steerAngle_ = MathUtil::MoveTowards(steerAngle_, wanted, maxSteerAngle * steerResponse * dt);
    const float forwardSpeed = Vec3::Dot(body.velocity, GetTransform().Forward());
    // A car turns about its rear axle: yaw rate = speed * tan(steer) / wheel base.
    const float yawRate = forwardSpeed * std::tan(steerAngle_ * MathUtil::kDeg2Rad) / MathUtil::Max(wheelBase, 0.1f);
    const Vec3 up = GetTransform().Up();
    const float current = Vec3::Dot(body.angularVelocity, up);
    const float grip = static_cast<float>(groundedWheels_) / static_cast<float>(kWheelCount);
    // Applies only the difference between the wanted and the current turn rate, so it also stops a
    // spin. At speed 10, with 20 degrees of steering and a wheel base of 2.5, the wanted rate is
    // about 1.46 radians per second. In reverse the speed is negative and the car turns the other
    // way.
    body.AddTorque(up * ((yawRate - current) * grip), ForceMode::VelocityChange);
}

// Counts only the motion along the car's forward axis, so a car sliding purely sideways reads as
// zero.
void CarController::MeasureSpeed(const Rigidbody& body) {
    signedSpeed_ = Vec3::Dot(body.velocity, GetTransform().Forward()) * kKmhPerUnit;
    speed = std::fabs(signedSpeed_);
}

VARN_REGISTER(CarController, Component) {
    type.Field("throttleInput", &CarController::throttleInput);
    type.Field("brakeInput", &CarController::brakeInput);
    type.Field("steerInput", &CarController::steerInput);
    type.Field("clutchInput", &CarController::clutchInput);
    type.Field("handbrake", &CarController::handbrake);
    type.Field("direction", &CarController::direction);
    // A reported value: writing it does not move the car, and StepPhysics overwrites it. Use
    // SetSpeed to change the motion.
    type.Field("speed", &CarController::speed);
    type.Field("engineRunning", &CarController::engineRunning);
    type.Field("useInput", &CarController::useInput);
    type.Field("centerOfMass", &CarController::centerOfMass);
    type.Field("maxSpeed", &CarController::maxSpeed);
    type.Field("maxReverseSpeed", &CarController::maxReverseSpeed);
    type.Field("engineAcceleration", &CarController::engineAcceleration);
    type.Field("brakeDeceleration", &CarController::brakeDeceleration);
    type.Field("maxSteerAngle", &CarController::maxSteerAngle);
    type.Field("wheelBase", &CarController::wheelBase);
    type.Field("trackWidth", &CarController::trackWidth);
    type.Field("wheelRadius", &CarController::wheelRadius);
    type.Field("suspensionTravel", &CarController::suspensionTravel);
    type.Operation("SetSpeed", &CarController::SetSpeed);
    type.Operation("StartEngine", &CarController::StartEngine);
    type.Operation("StopEngine", &CarController::StopEngine);
}

}  // namespace varn
