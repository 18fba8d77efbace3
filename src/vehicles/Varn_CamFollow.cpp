/*
 * Moves a camera once a frame after a followed object, in one of three ways picked by mMode.
 * LateUpdate reads the target's transform and hands it to the routine of the current mode. The
 * chase and the orbit start from the camera's own heading and position, so the camera itself
 * carries the smoothing from frame to frame, and both pass their result through KeepInTheOpen
 * before turning to the target. OnCameraButtonChnageCameraPoint moves on to the next mode and
 * overwrites distance, height and the field of view on the way.
 */
#include "vehicles/Varn_CamFollow.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CameraProbe.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace varn {

Ref<Varn_CamFollow> Varn_CamFollow::_instance;

void Varn_CamFollow::OnCreate() {
    _instance = Ref<Varn_CamFollow>(this);
}

float Varn_CamFollow::ShortestDelta(float a, float b) {
    // fmod keeps the sign of b - a, so a negative remainder is lifted into 0..360 before the long
    // way round is folded back. From 350 to 10, -340 becomes a turn of 20; from 10 to 350, 340
    // becomes -20.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    return delta > 180.0f ? delta - 360.0f : delta;
}

void Varn_CamFollow::SetMode(int mode) {
    // Out-of-range numbers land on the nearest mode, since the switches on mMode have no default
    // case.
    mMode = static_cast<eCameraMode>(MathUtil::Clamp(mode, 0, 2));
}

void Varn_CamFollow::ChangeModeOfCamera(eCameraMode mode, ObjectRef /*unused*/) {
    mMode = mode;
}

void Varn_CamFollow::SetFieldOfView(float degrees) {
    if (auto* camera = Object().GetComponentInChildren<Camera>(true)) camera->fieldOfView = degrees;
}

void Varn_CamFollow::OnCameraButtonChnageCameraPoint() {
    switch (mMode) {
        case eCameraMode::MoveCamera:
            ChangeDistance(7.0f);
            ChangeHeight(3.0f);
            SetFieldOfView(60.0f);
            Log::Info("+++ move camera");
            mMode = eCameraMode::CP1;
            break;
        case eCameraMode::CP1:
            // The orbit multiplies distance by 5, so this preset puts it 20 units behind and 10
            // above the target.
            ChangeDistance(4.0f);
            ChangeHeight(10.0f);
            SetFieldOfView(60.0f);
            mMode = eCameraMode::CP2;
            break;
        case eCameraMode::CP2:
            ChangeDistance(7.0f);
            ChangeHeight(3.0f);
            SetFieldOfView(60.0f);
            mMode = eCameraMode::MoveCamera;
            break;
    }
}

Vec3 Varn_CamFollow::KeepInTheOpen(const Transform& aim, Vec3 position) const {
    // Walls, the ground and other vehicles stop the camera short; the followed vehicle (the
    // body a view point rides on) does not.
    const SceneObject& followed = aim.Object();
    const auto* body = followed.GetComponentInParent<Rigidbody>(true);
    return CameraProbe::Pull(aim.Position(), position, body != nullptr ? &body->Object() : &followed);
}

void Varn_CamFollow::FollowBehind(const Transform& aim, float dt) {
    Transform& camera = GetTransform();
    const float cameraHeading = camera.EulerAngles().y;
    const float targetHeading = aim.EulerAngles().y;
    // Closes a share of the gap rather than jumping: at 3 per second and a 0.02 s frame, 6% of a
    // 90 degree gap is 5.4 degrees. The clamp keeps a long frame from turning past the target.
    const float heading =
        cameraHeading + ShortestDelta(cameraHeading, targetHeading) * MathUtil::Clamp01(rotationDamping * dt);
    const float y = camera.Position().y +
                    (aim.Position().y + height - camera.Position().y) * MathUtil::Clamp01(heightDamping * dt);
    Vec3 position = aim.Position() - Quat::Euler(0.0f, heading, 0.0f) * Vec3::Forward() * distance;
    position.y = y;
    camera.SetPosition(KeepInTheOpen(aim, position));
    // Besides aiming, this sets the heading that the next frame starts from.
    camera.LookAt(aim.Position());
}

void Varn_CamFollow::ViewFromAbove(const Transform& aim) {
    Transform& camera = GetTransform();
    camera.SetPosition(aim.Position() + aim.Up() * 1.5f);
    camera.LookAt(aim.Position() + aim.Forward() * 5.0f + aim.Up() * 1.0f);
}

void Varn_CamFollow::Orbit(const Transform& aim, float dt) {
    Transform& camera = GetTransform();
    const float cameraHeading = camera.EulerAngles().y;
    // The goal may lie beyond 0..360: from 350 to 10 it is 370, so the smoothing turns 20 degrees
    // forward and not 340 back.
    const float goal = cameraHeading + ShortestDelta(cameraHeading, aim.EulerAngles().y);
    // yVelocity carries the turning speed from one frame to the next.
    const float heading = MathUtil::SmoothDamp(cameraHeading, goal, yVelocity, smooth, MathUtil::kInfinity, dt);
    const Vec3 wanted = aim.Position() + Quat::Euler(0.0f, heading, 0.0f) * Vec3(0.0f, height, -5.0f * distance);
    const Vec3 position = Vec3::LerpUnclamped(camera.Position(), wanted, MathUtil::Clamp01(dt * updateSpeed));
    camera.SetPosition(KeepInTheOpen(aim, position));
    camera.LookAt(aim.Position());
}

void Varn_CamFollow::LateUpdate() {
    SceneObject* followed = target.Get();
    if (followed == nullptr) return;
    const Transform& aim = followed->GetTransform();
    const float dt = Time::DeltaTime();
    switch (mMode) {
        case eCameraMode::MoveCamera: FollowBehind(aim, dt); break;
        case eCameraMode::CP1: ViewFromAbove(aim); break;
        case eCameraMode::CP2: Orbit(aim, dt); break;
    }
}

VARN_REGISTER(Varn_CamFollow, Component) {
    type.Property("mMode", &Varn_CamFollow::Mode, &Varn_CamFollow::SetMode);
    type.Field("target", &Varn_CamFollow::target);
    type.Field("smooth", &Varn_CamFollow::smooth);
    type.Field("distance", &Varn_CamFollow::distance);
    type.Field("height", &Varn_CamFollow::height);
    type.Field("yVelocity", &Varn_CamFollow::yVelocity);
    type.Field("updateSpeed", &Varn_CamFollow::updateSpeed);
    type.Field("rotationDamping", &Varn_CamFollow::rotationDamping);
    type.Field("heightDamping", &Varn_CamFollow::heightDamping);
    type.Operation("OnCameraButtonChnageCameraPoint", &Varn_CamFollow::OnCameraButtonChnageCameraPoint);
    type.Instance(&Varn_CamFollow::_instance);
}

}  // namespace varn
