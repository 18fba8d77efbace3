#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packages/character/CameraState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Camera;

// Follows a target from behind and orbits it with the camera input. Its framing comes
// from a list of named states ("Default", "Crouch", "Strafing", "Aiming",
// "CrouchingAiming", "GrapplingRope" to start with); ChangeState blends distance, height,
// side offset and field of view toward the named state at that state's smooth rate, or
// jumps there. An unknown name is reported once and keeps the current state.
//
// The camera moves after every other update (LateUpdate), so it sees the target where the
// frame left it. A Camera on the same object gets the field of view.
class ThirdPersonCamera : public Component {
    VARN_COMPONENT(ThirdPersonCamera)

    ObjectRef target;
    std::vector<CameraState> states;
    // Orbit angles in degrees (y is the heading, x the pitch).
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool lockCamera = false;
    // The side offset is mirrored (over-the-left-shoulder).
    bool switchRight = false;
    std::string currentStateName = "Default";

    ThirdPersonCamera();

    void OnStart() override;
    void LateUpdate() override;

    // ---- virtual hooks ----
    virtual void ChangeState(const std::string& stateName, bool smooth);
    // Adds to the orbit angles (the input's camera axes, scaled by the state's sensitivity).
    virtual void RotateCamera(float x, float y);
    virtual void SetMainTarget(const ObjectRef& newTarget);

    // Operation form for the registry: a smooth change.
    void ChangeStateSmooth(const std::string& stateName) { ChangeState(stateName, true); }
    void SwitchSide() { switchRight = !switchRight; }
    const std::string& CurrentStateName() const { return currentStateName; }
    const CameraState* FindState(std::string_view stateName) const;
    // The blended framing the camera uses this frame.
    const CameraState& CurrentFraming() const { return framing_; }
    // The heading of the orbit as a flat direction.
    Vec3 Heading() const;
    // The camera's own Camera component, if it has one.
    Camera* ViewCamera() const;

    // Adds the states every character scene needs.
    static std::vector<CameraState> DefaultStates();

private:
    void BlendFraming(float deltaTime);
    void PlaceCamera();

    CameraState framing_;
    CameraState targetFraming_;
    bool blending_ = false;
    std::vector<std::string> reportedUnknown_;
};

}  // namespace varn
