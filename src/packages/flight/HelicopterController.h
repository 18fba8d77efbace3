#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Rigidbody;

// Flies a helicopter or the jet: a Rigidbody on this object that hovers, climbs and sinks on
// the lift control, turns on the yaw control and flies forward, back and sideways by tipping
// its nose (pitch) and banking (roll). The component being enabled means someone flies the
// aircraft; disabled, it leaves the body to ordinary physics. A kinematic body is not flown.
//
// Inputs are fields in -1..1: `liftInput` (up positive), `yawInput` (right positive),
// `pitchInput` (forward positive), `rollInput` (right positive). With `useInput` on they are
// refreshed from the platform input each frame (docs/packages.md lists the keys, axes and
// touch buttons).
//
// `effectiveHeight` is the height (world y) up to which the rotor lifts fully; over the
// following `liftFadeBand` units its lift fades to nothing, so the aircraft cannot climb
// above it and sinks back when it is pushed higher.
class HelicopterController : public Component {
    VARN_COMPONENT(HelicopterController)

    float liftInput = 0.0f;
    float yawInput = 0.0f;
    float pitchInput = 0.0f;
    float rollInput = 0.0f;
    bool useInput = true;

    float effectiveHeight = 120.0f;
    float liftFadeBand = 10.0f;
    // The lift control asks for up to `climbSpeed` units per second up or down; the rotor gets
    // there at up to `climbAcceleration`, and holds the height when the control is let go.
    float climbSpeed = 10.0f;
    float climbAcceleration = 8.0f;
    float climbResponse = 3.0f;
    float yawSpeed = 70.0f;  // degrees per second
    float forwardAcceleration = 14.0f;
    float sideAcceleration = 9.0f;
    float horizontalDrag = 0.6f;
    float maxPitch = 18.0f;  // degrees
    float maxRoll = 18.0f;   // degrees
    float tiltResponse = 3.0f;

    // How much of the rotor's lift is left at a height: 1 up to effectiveHeight, 0 above the band.
    float LiftFactor(float height) const;
    float Heading() const { return heading_; }

    void OnEnable() override;
    void Update() override;
    void PhysicsUpdate() override;

private:
    void ReadPlatformInput();
    void TakeHeadingFromBody();

    Ref<Rigidbody> body_;
    float heading_ = 0.0f;
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
};

}  // namespace varn
