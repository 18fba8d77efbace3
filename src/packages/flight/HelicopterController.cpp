/*
 * Flies a helicopter by forces on its Rigidbody while setting its attitude directly. Update turns
 * keys, axes and touch buttons into four control values, and PhysicsUpdate turns those into climb,
 * horizontal push and rotation. The heading, pitch and roll are kept here between steps rather
 * than read back from the body, so OnEnable takes the heading from the current transform first.
 */
#include "packages/flight/HelicopterController.h"

#include <cmath>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

namespace {
float Held(bool down) {
    return down ? 1.0f : 0.0f;
}
float Control(float positive, float negative) {
    return MathUtil::Clamp(positive - negative, -1.0f, 1.0f);
}
}  // namespace

// Full lift up to effectiveHeight, then a linear fade to 0 across liftFadeBand. With a height
// limit of 100 and a band of 50, height 125 gives 0.5 and 150 gives 0.
float HelicopterController::LiftFactor(float height) const {
    if (height <= effectiveHeight) return 1.0f;
    // A band of zero makes a hard ceiling and keeps the division below from dividing by zero.
    if (liftFadeBand <= 0.0f) return 0.0f;
    return MathUtil::Clamp01(1.0f - (height - effectiveHeight) / liftFadeBand);
}

void HelicopterController::OnEnable() {
    body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    TakeHeadingFromBody();
}

void HelicopterController::TakeHeadingFromBody() {
    const Vec3 forward = GetTransform().Forward();
    // Yaw in degrees from the flattened forward: 0 along +z, 90 along +x. Pitch and roll restart
    // level, whatever tilt the body had.
    heading_ = std::atan2(forward.x, forward.z) * MathUtil::kRad2Deg;
    pitch_ = 0.0f;
    roll_ = 0.0f;
}

void HelicopterController::Update() {
    // While useInput is set, values written to the four inputs by other code are replaced every
    // frame.
    if (useInput) ReadPlatformInput();
}

void HelicopterController::ReadPlatformInput() {
    liftInput = Control(Held(Input::GetKey("R") || TouchButtons::Get("FlightUp")),
                        Held(Input::GetKey("F") || TouchButtons::Get("FlightDown")));
    yawInput = Control(Held(Input::GetKey("E") || TouchButtons::Get("FlightYawRight")),
                       Held(Input::GetKey("Q") || TouchButtons::Get("FlightYawLeft")));
    // Axis and button together can reach 2; Control clamps the sum, and opposite buttons cancel
    // out.
    pitchInput = Control(Input::GetAxis("Vertical") + Held(TouchButtons::Get("FlightForward")),
                         Held(TouchButtons::Get("FlightBack")));
    rollInput = Control(Input::GetAxis("Horizontal") + Held(TouchButtons::Get("FlightRight")),
                        Held(TouchButtons::Get("FlightLeft")));
}

void HelicopterController::PhysicsUpdate() {
    if (!body_) body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    Rigidbody* body = body_.Get();
    // Leaving here also freezes the heading, so yaw input does not build up while the body is
    // kinematic.
    if (body == nullptr || body->isKinematic) return;
    const float dt = Time::FixedDeltaTime();
    const float lift = LiftFactor(GetTransform().Position().y);
    const float climb = MathUtil::Clamp(liftInput, -1.0f, 1.0f);

    // Vertical: the rotor carries the weight (less of it above the effective height) and
    // works towards the climb rate the control asks for; let go, that rate is 0.
    const float gravity = -Physics::Gravity().y;
    // Only climbing is weakened by thin lift; descent keeps its full rate. With climbSpeed 10 and
    // lift 0.5, full up asks for 5 and full down for -10.
    const float wantedClimb = climb * climbSpeed * (climb > 0.0f ? lift : 1.0f);
    const float correction = MathUtil::Clamp((wantedClimb - body->velocity.y) * climbResponse, -climbAcceleration,
                                             climbAcceleration * (climb > 0.0f ? lift : 1.0f));
    body->AddForce(Vec3::Up() * (gravity * lift + correction), ForceMode::Acceleration);

    // Horizontal: tipping the nose flies forward, banking flies sideways, both along the heading.
    heading_ += MathUtil::Clamp(yawInput, -1.0f, 1.0f) * yawSpeed * dt;
    const Quat facing = Quat::Euler(0.0f, heading_, 0.0f);
    const Vec3 forward = facing * Vec3::Forward();
    const Vec3 right = facing * Vec3::Right();
    const Vec3 horizontal{body->velocity.x, 0.0f, body->velocity.z};
    // Drag grows with speed, so a held control settles where the two balance: acceleration 10 with
    // drag 0.5 levels off near 20, leaving aside any damping of the body itself.
    const Vec3 push = forward * (MathUtil::Clamp(pitchInput, -1.0f, 1.0f) * forwardAcceleration) +
                      right * (MathUtil::Clamp(rollInput, -1.0f, 1.0f) * sideAcceleration) -
                      horizontal * horizontalDrag;
    body->AddForce(push, ForceMode::Acceleration);

    // The attitude follows the controls; the body's own spin is taken over by it.
    const float blend = MathUtil::Clamp01(tiltResponse * dt);
    // Each step closes a share of the remaining gap: tiltResponse 3 at a 0.02 step closes 6
    // percent. The clamp stops a large product from overshooting.
    pitch_ = MathUtil::Lerp(pitch_, MathUtil::Clamp(pitchInput, -1.0f, 1.0f) * maxPitch, blend);
    // The sign is flipped: positive rollInput pushes right but leans to a negative roll angle.
    roll_ = MathUtil::Lerp(roll_, -MathUtil::Clamp(rollInput, -1.0f, 1.0f) * maxRoll, blend);
    body->angularVelocity = Vec3::Zero();
    // Built wholly from the stored angles, so a rotation set elsewhere is overwritten unless
    // TakeHeadingFromBody runs afterwards, and that keeps only its heading.
    body->MoveRotation(Quat::Euler(pitch_, heading_, roll_));
}

VARN_REGISTER(HelicopterController, Component) {
    type.Field("liftInput", &HelicopterController::liftInput);
    type.Field("yawInput", &HelicopterController::yawInput);
    type.Field("pitchInput", &HelicopterController::pitchInput);
    type.Field("rollInput", &HelicopterController::rollInput);
    type.Field("useInput", &HelicopterController::useInput);
    type.Field("effectiveHeight", &HelicopterController::effectiveHeight);
    type.Field("liftFadeBand", &HelicopterController::liftFadeBand);
    type.Field("climbSpeed", &HelicopterController::climbSpeed);
    type.Field("climbAcceleration", &HelicopterController::climbAcceleration);
    type.Field("yawSpeed", &HelicopterController::yawSpeed);
    type.Field("forwardAcceleration", &HelicopterController::forwardAcceleration);
    type.Field("sideAcceleration", &HelicopterController::sideAcceleration);
}

}  // namespace varn
