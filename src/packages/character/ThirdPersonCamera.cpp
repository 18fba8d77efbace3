/*
 * Keeps a camera on an orbit around a target, described by two angles and a framing. RotateCamera
 * turns the angles, while ChangeState sets targetFraming_, the goal that BlendFraming moves
 * framing_ toward. LateUpdate blends before it places, so PlaceCamera works with this frame's
 * values and computes the position afresh from the target.
 */
#include "packages/character/ThirdPersonCamera.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CameraProbe.h"
#include "platform/render/Camera.h"

namespace varn {

VARN_REGISTER(ThirdPersonCamera, Component) {
    type.Field("target", &ThirdPersonCamera::target);
    type.Field("mouseX", &ThirdPersonCamera::mouseX);
    type.Field("mouseY", &ThirdPersonCamera::mouseY);
    type.Field("lockCamera", &ThirdPersonCamera::lockCamera);
    type.Field("switchRight", &ThirdPersonCamera::switchRight);
    type.Property("currentStateName", &ThirdPersonCamera::CurrentStateName);
    type.Operation("ChangeState", &ThirdPersonCamera::ChangeStateSmooth);
    type.Operation("SwitchSide", &ThirdPersonCamera::SwitchSide);
}

std::vector<CameraState> ThirdPersonCamera::DefaultStates() {
    // The first entry is also the constructor's initial framing, so the list must not be empty.
    return {
        CameraState("Default", 2.5f, 1.4f, 0.0f, 60.0f),         CameraState("Crouch", 2.2f, 1.0f, 0.0f, 60.0f),
        CameraState("Strafing", 2.0f, 1.5f, 0.35f, 55.0f),       CameraState("Aiming", 1.2f, 1.55f, 0.5f, 45.0f),
        CameraState("CrouchingAiming", 1.2f, 1.1f, 0.5f, 45.0f), CameraState("GrapplingRope", 4.0f, 1.6f, 0.0f, 70.0f),
    };
}

ThirdPersonCamera::ThirdPersonCamera() : states(DefaultStates()) {
    framing_ = states.front();
    targetFraming_ = framing_;
}

void ThirdPersonCamera::OnStart() {
    // An unknown currentStateName leaves the constructor's framing in place.
    if (const CameraState* state = FindState(currentStateName)) {
        framing_ = *state;
        targetFraming_ = *state;
    }
    if (SceneObject* t = target.Get()) mouseX = t->GetTransform().EulerAngles().y;
    PlaceCamera();
}

void ThirdPersonCamera::LateUpdate() {
    BlendFraming(Time::DeltaTime());
    PlaceCamera();
}

// The first of two equal names wins. The pointer goes into states, so it holds only until that
// vector changes.
const CameraState* ThirdPersonCamera::FindState(std::string_view stateName) const {
    for (const CameraState& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

void ThirdPersonCamera::ChangeState(const std::string& stateName, bool smooth) {
    const CameraState* state = FindState(stateName);
    if (state == nullptr) {
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), stateName) == reportedUnknown_.end()) {
            reportedUnknown_.push_back(stateName);
            Log::Warning("ThirdPersonCamera on '" + Object().Name() + "': no camera state '" + stateName + "'");
        }
        return;
    }
    currentStateName = state->name;
    targetFraming_ = *state;
    blending_ = smooth;
    if (!smooth) framing_ = *state;
}

void ThirdPersonCamera::RotateCamera(float x, float y) {
    if (lockCamera) return;
    mouseX += x * framing_.xMouseSensitivity;
    // Clamps to the limits of targetFraming_, so during a blend the pitch already obeys the new
    // state. The axis is subtracted: within the limits, pitch 10, y 2 and sensitivity 3 give 4.
    mouseY =
        MathUtil::Clamp(mouseY - y * framing_.yMouseSensitivity, targetFraming_.yMinLimit, targetFraming_.yMaxLimit);
}

void ThirdPersonCamera::SetMainTarget(const ObjectRef& newTarget) {
    target = newTarget;
    // Turns the heading to the new target's yaw and keeps the pitch; a null target leaves both
    // angles.
    if (SceneObject* t = target.Get()) mouseX = t->GetTransform().EulerAngles().y;
}

Vec3 ThirdPersonCamera::Heading() const {
    return Quat::Euler(0.0f, mouseX, 0.0f) * Vec3::Forward();
}

Camera* ThirdPersonCamera::ViewCamera() const {
    return Object().GetComponent<Camera>();
}

void ThirdPersonCamera::BlendFraming(float deltaTime) {
    if (!blending_) return;
    // Covers a fraction of the remaining gap each frame: with smooth 10 and 0.02 seconds t is 0.2,
    // so a distance of 2.5 going to 1.2 becomes 2.24. Clamping t stops a long frame from
    // overshooting.
    const float t = MathUtil::Clamp01(targetFraming_.smooth * deltaTime);
    framing_.defaultDistance = MathUtil::Lerp(framing_.defaultDistance, targetFraming_.defaultDistance, t);
    framing_.height = MathUtil::Lerp(framing_.height, targetFraming_.height, t);
    framing_.right = MathUtil::Lerp(framing_.right, targetFraming_.right, t);
    framing_.fov = MathUtil::Lerp(framing_.fov, targetFraming_.fov, t);
    framing_.xMouseSensitivity = targetFraming_.xMouseSensitivity;
    framing_.yMouseSensitivity = targetFraming_.yMouseSensitivity;
    framing_.yMinLimit = targetFraming_.yMinLimit;
    framing_.yMaxLimit = targetFraming_.yMaxLimit;
    framing_.smooth = targetFraming_.smooth;
    framing_.name = targetFraming_.name;
    // Lerp with t below 1 only nears its goal, so close values count as arrived and the exact
    // target is then copied.
    const bool arrived = MathUtil::Abs(framing_.defaultDistance - targetFraming_.defaultDistance) < 1e-3f &&
                         MathUtil::Abs(framing_.height - targetFraming_.height) < 1e-3f &&
                         MathUtil::Abs(framing_.right - targetFraming_.right) < 1e-3f &&
                         MathUtil::Abs(framing_.fov - targetFraming_.fov) < 1e-2f;
    if (arrived) {
        framing_ = targetFraming_;
        blending_ = false;
    }
}

void ThirdPersonCamera::PlaceCamera() {
    SceneObject* t = target.Get();
    if (t == nullptr) return;
    // With both angles zero, height 1.4, distance 2.5 and no side offset, a target at the origin
    // gives wanted (0, 1.4, -2.5).
    const Quat orbit = Quat::Euler(mouseY, mouseX, 0.0f);
    const Vec3 pivot = t->GetTransform().Position() + Vec3::Up() * framing_.height;
    const float side = switchRight ? -framing_.right : framing_.right;
    Transform& own = GetTransform();
    // Walls, the ground and vehicles in the way pull the camera in front of them.
    const Vec3 wanted = pivot + orbit * Vec3(side, 0.0f, -framing_.defaultDistance);
    own.SetPositionAndRotation(CameraProbe::Pull(pivot, wanted, t), orbit);
    if (Camera* view = ViewCamera()) view->fieldOfView = framing_.fov;
}

}  // namespace varn
