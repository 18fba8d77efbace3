#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Transform;

// The game's own chase camera, moved after every other update of the frame. Three modes: a
// damped chase from `distance` behind and `height` above the target (MoveCamera), a fixed view
// from just above the target looking ahead (CP1), and a smoothed orbit that trails the
// target's heading (CP2). The camera button cycles through them with preset distances. The chase
// and the orbit keep out of walls and the ground: a solid collider between target and camera
// pulls the camera in front of it.
class Varn_CamFollow : public Component {
    VARN_COMPONENT(Varn_CamFollow)

    enum class eCameraMode { MoveCamera = 0, CP1 = 1, CP2 = 2 };

    // The camera created last.
    static Ref<Varn_CamFollow> _instance;

    eCameraMode mMode = eCameraMode::MoveCamera;
    // What the camera follows.
    ObjectRef target;
    // Heading smoothing time of CP2, seconds.
    float smooth = 0.01f;
    float distance = 25.0f;
    float height = 0.0f;
    float yVelocity = 0.0f;
    // Position follow rate of CP2, per second.
    float updateSpeed = 3.5f;
    // Heading and height follow rates of MoveCamera, per second.
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;

    void OnCreate() override;
    void LateUpdate() override;

    void ChangeTarget(ObjectRef newTarget) { target = newTarget; }
    // The transform argument is not used.
    void ChangeModeOfCamera(eCameraMode mode, ObjectRef unused = {});
    void OnCameraButtonChnageCameraPoint();

    // The shortest turn from heading a to heading b, in degrees (-180..180].
    static float ShortestDelta(float a, float b);

    int Mode() const { return static_cast<int>(mMode); }
    void SetMode(int mode);

private:
    void ChangeDistance(float value) { distance = value; }
    void ChangeHeight(float value) { height = value; }
    void SetFieldOfView(float degrees);
    void FollowBehind(const Transform& aim, float dt);
    void ViewFromAbove(const Transform& aim);
    void Orbit(const Transform& aim, float dt);
    Vec3 KeepInTheOpen(const Transform& aim, Vec3 position) const;
};

}  // namespace varn
