#pragma once

#include <string>
#include <string_view>

#include "packages/character/CharacterEvent.h"
#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Camera;
class CharacterMotor;
class ThirdPersonCamera;
class Transform;

// The player's input for a character: movement relative to the camera, sprint, crouch,
// strafe, jump and roll, the camera's orbit, the input locks and the camera states. The
// root of the input chain (ThirdPersonController.h); the melee and shooter layers add
// their inputs on top.
//
// Each frame, when it has a controller and the time scale is not 0: onUpdate is raised,
// then InputHandle, UpdateCameraStates and CameraInput run.
class ThirdPersonInput : public Component {
    VARN_COMPONENT(ThirdPersonInput)

    std::string horizontalInput = "Horizontal";
    std::string verticalInput = "Vertical";
    std::string rotateCameraXInput = "Mouse X";
    std::string rotateCameraYInput = "Mouse Y";
    InputBinding sprintInput{"LeftShift"};
    InputBinding crouchInput{"C"};
    InputBinding strafeInput{"Tab"};
    InputBinding jumpInput{"Space"};
    InputBinding rollInput{"Q"};

    // The character's controller (a component that is a CharacterMotor); found on the
    // object when not set.
    ComponentRef cc;
    // The camera movement is relative to; Camera::Main() when not set.
    Ref<Camera> cameraMain;
    Ref<ThirdPersonCamera> tpCamera;
    // The input leaves the third-person camera alone (no orbit, no camera states).
    bool ignoreTpCamera = false;

    // Every input is ignored; the character gets no movement.
    bool lockInput = false;
    // The basic inputs (move, sprint, crouch, strafe, jump, roll) are ignored.
    bool lockBasicInput = false;
    // The movement input is ignored and reads as none.
    bool lockMoveInput = false;
    bool lockCameraInput = false;
    // A camera state that wins over the one the character's posture would choose.
    std::string customCameraState;
    bool changeCameraState = false;
    bool smoothCameraState = true;

    // Raised every frame in which the input runs, before its own input handling.
    CharacterEvent<> onUpdate;

    void OnStart() override;
    void Update() override;

    // ---- virtual hooks ----
    // The per-frame input handling.
    virtual void InputHandle();
    virtual void MoveInput();
    virtual void SprintInput();
    virtual void CrouchInput();
    virtual void StrafeInput();
    virtual void JumpInput();
    virtual void RollInput();
    // True when a roll may start now.
    virtual bool RollConditions() const;
    virtual void CameraInput();
    // Chooses the camera state: the custom one, else from crouching and strafing.
    virtual void UpdateCameraStates();
    virtual void SetLockBasicInput(bool value);
    virtual void SetLockAllInput(bool value);
    virtual void SetStrafeLocomotion(bool value);
    virtual void ChangeCameraState(const std::string& cameraState, bool useLerp);
    virtual void ResetCameraState();

    CharacterMotor* Controller() const;
    Camera* MainCamera() const;
    ThirdPersonCamera* TpCamera() const;
    // Operation forms for the registry.
    void ChangeCameraStateSmooth(const std::string& cameraState) { ChangeCameraState(cameraState, true); }
    void LockAllInput(bool value) { SetLockAllInput(value); }

protected:
    // Finds the controller, the camera and the third-person camera when they are not set.
    void FindCompanions();
    // Sets the camera state unless it is already the current one.
    void ApplyCameraState(std::string_view stateName, bool smooth);
    const Transform* MovementReference() const;
    // No movement while the input is locked or the character cannot act.
    void StopMovementInput();

private:
    // Controller() is asked many times a frame; the cross-cast is kept per component.
    CastCache<CharacterMotor> controllerCast_;
};

}  // namespace varn
