/*
 * Turns input axes and buttons into calls on the character's motor and its orbit camera. Update
 * drives it all: listeners first, then InputHandle for the character, then the camera's state and
 * rotation. The motor does the moving in its own physics step; this code only sets its input and
 * requests actions. The lock flags are read anew each frame, and each one cuts off a different
 * part of that path.
 */
#include "packages/character/ThirdPersonInput.h"

#include "packages/character/CharacterMotor.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace varn {

VARN_REGISTER(ThirdPersonInput, Component) {
    type.Field("horizontalInput", &ThirdPersonInput::horizontalInput);
    type.Field("verticalInput", &ThirdPersonInput::verticalInput);
    type.Field("rotateCameraXInput", &ThirdPersonInput::rotateCameraXInput);
    type.Field("rotateCameraYInput", &ThirdPersonInput::rotateCameraYInput);
    type.Field("cc", &ThirdPersonInput::cc);
    type.Field("cameraMain", &ThirdPersonInput::cameraMain);
    type.Field("tpCamera", &ThirdPersonInput::tpCamera);
    type.Field("ignoreTpCamera", &ThirdPersonInput::ignoreTpCamera);
    type.Field("lockInput", &ThirdPersonInput::lockInput);
    type.Field("lockBasicInput", &ThirdPersonInput::lockBasicInput);
    type.Field("lockMoveInput", &ThirdPersonInput::lockMoveInput);
    type.Field("lockCameraInput", &ThirdPersonInput::lockCameraInput);
    type.Field("customCameraState", &ThirdPersonInput::customCameraState);
    type.Field("changeCameraState", &ThirdPersonInput::changeCameraState);
    type.Field("smoothCameraState", &ThirdPersonInput::smoothCameraState);
    type.Operation("LockAllInput", &ThirdPersonInput::LockAllInput);
    type.Operation("SetLockBasicInput", &ThirdPersonInput::SetLockBasicInput);
    type.Operation("SetStrafeLocomotion", &ThirdPersonInput::SetStrafeLocomotion);
    type.Operation("ChangeCameraState", &ThirdPersonInput::ChangeCameraStateSmooth);
    type.Operation("ResetCameraState", &ThirdPersonInput::ResetCameraState);
}

void ThirdPersonInput::OnStart() {
    FindCompanions();
}

void ThirdPersonInput::FindCompanions() {
    // Fills only references that are still unset, so assigned ones are kept. The camera rig comes
    // before cameraMain because its own view is preferred to Camera::Main.
    if (Controller() == nullptr) {
        CharacterMotor* motor = Object().GetComponent<CharacterMotor>();
        if (auto* component = dynamic_cast<Component*>(motor)) cc = ComponentRef(component);
    }
    if (!tpCamera) {
        if (ThirdPersonCamera* found = Engine::Current().FindObjectOfType<ThirdPersonCamera>()) tpCamera = found;
    }
    if (!cameraMain) {
        Camera* view = tpCamera ? tpCamera->ViewCamera() : nullptr;
        if (view == nullptr) view = Camera::Main();
        if (view != nullptr) cameraMain = view;
    }
}

CharacterMotor* ThirdPersonInput::Controller() const {
    return controllerCast_.Get(cc);
}

ThirdPersonCamera* ThirdPersonInput::TpCamera() const {
    return tpCamera.Get();
}

Camera* ThirdPersonInput::MainCamera() const {
    return cameraMain.Get();
}

void ThirdPersonInput::Update() {
    CharacterMotor* controller = Controller();
    // At time scale zero nothing below runs, onUpdate included. Listeners run before the locks are
    // read, so a lock they set counts in the same frame.
    if (controller == nullptr || Time::TimeScale() == 0.0f) return;
    onUpdate.Invoke();
    InputHandle();
    UpdateCameraStates();
    CameraInput();
}

void ThirdPersonInput::InputHandle() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr) return;
    if (lockInput || controller->IsDead() || controller->IsRagdolled()) {
        StopMovementInput();
        return;
    }
    if (lockBasicInput) return;
    // Movement goes first because Sprint tests the inputMagnitude that UpdateMoveDirection
    // computes here. Jump precedes roll, so a jump started this frame makes RollConditions refuse.
    MoveInput();
    SprintInput();
    CrouchInput();
    StrafeInput();
    JumpInput();
    RollInput();
}

void ThirdPersonInput::MoveInput() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr) return;
    if (lockMoveInput) {
        controller->input = Vec3::Zero();
    } else {
        controller->input = Vec3(Input::GetAxis(horizontalInput), 0.0f, Input::GetAxis(verticalInput));
    }
    // Runs even with lockMoveInput set: it derives the zero movement from the zero input and still
    // refreshes the heading that a strafing character turns to.
    controller->UpdateMoveDirection(MovementReference());
}

void ThirdPersonInput::StopMovementInput() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr) return;
    controller->input = Vec3::Zero();
    controller->UpdateMoveDirection(MovementReference());
}

const Transform* ThirdPersonInput::MovementReference() const {
    // The camera's flattened forward becomes the forward of the input: with forward (1, 0, 0), an
    // input z of 1 moves along (1, 0, 0). Without a camera the input follows the world axes.
    if (const Camera* view = MainCamera()) return &view->GetTransform();
    return nullptr;
}

void ThirdPersonInput::SprintInput() {
    CharacterMotor* controller = Controller();
    if (controller == nullptr) return;
    // While sprinting, the held state is passed on every frame, so Sprint can end it when stamina
    // or movement runs out. Holding the button does not start it again; that takes a new press.
    if (sprintInput.GetButtonDown())
        controller->Sprint(true);
    else if (sprintInput.GetButtonUp())
        controller->Sprint(false);
    else if (controller->isSprinting)
        controller->Sprint(sprintInput.GetButton());
}

void ThirdPersonInput::CrouchInput() {
    CharacterMotor* controller = Controller();
    if (controller != nullptr && crouchInput.GetButtonDown()) controller->Crouch();
}

void ThirdPersonInput::StrafeInput() {
    CharacterMotor* controller = Controller();
    if (controller != nullptr && strafeInput.GetButtonDown()) controller->Strafe();
}

void ThirdPersonInput::JumpInput() {
    CharacterMotor* controller = Controller();
    if (controller != nullptr && jumpInput.GetButtonDown() && controller->JumpConditions()) controller->Jump(true);
}

void ThirdPersonInput::RollInput() {
    CharacterMotor* controller = Controller();
    if (controller != nullptr && rollInput.GetButtonDown() && RollConditions()) controller->Roll();
}

// Stamina must exceed the cost: with both at 25 there is no roll, whereas a jump accepts equality.
// Some input is required, so lockMoveInput also blocks rolling. Death and ragdoll are not tested
// because InputHandle returns before this for them.
bool ThirdPersonInput::RollConditions() const {
    const CharacterMotor* controller = Controller();
    if (controller == nullptr) return false;
    return (!controller->isRolling || controller->canRollAgain) && controller->isGrounded &&
           controller->input.SqrLength() >= 1e-10f && !controller->customAction &&
           controller->currentStamina > controller->rollStamina && !controller->isJumping && !controller->isSliding;
}

void ThirdPersonInput::CameraInput() {
    ThirdPersonCamera* camera = TpCamera();
    // A dead or ragdolled character does not stop the orbit; only the flags do.
    if (camera == nullptr || ignoreTpCamera || lockCameraInput || lockInput) return;
    camera->RotateCamera(Input::GetAxis(rotateCameraXInput), Input::GetAxis(rotateCameraYInput));
}

void ThirdPersonInput::UpdateCameraStates() {
    if (ignoreTpCamera) return;
    if (!tpCamera) FindCompanions();
    const CharacterMotor* controller = Controller();
    if (TpCamera() == nullptr || controller == nullptr) return;
    // A custom state outranks the movement modes, and crouching outranks strafing. The choice is
    // made every frame, so a state set directly on the camera is replaced unless it matches.
    if (changeCameraState && !customCameraState.empty()) {
        ApplyCameraState(customCameraState, smoothCameraState);
    } else if (controller->isCrouching) {
        ApplyCameraState("Crouch", true);
    } else if (controller->isStrafing) {
        ApplyCameraState("Strafing", true);
    } else {
        ApplyCameraState("Default", true);
    }
}

void ThirdPersonInput::ApplyCameraState(std::string_view stateName, bool smooth) {
    ThirdPersonCamera* camera = TpCamera();
    // Skips repeated requests, which would otherwise reach ChangeState every frame. An unknown
    // name never becomes current, so it is requested each frame while the camera reports it once.
    if (camera == nullptr || camera->CurrentStateName() == stateName) return;
    camera->ChangeState(std::string(stateName), smooth);
}

void ThirdPersonInput::SetLockBasicInput(bool value) {
    lockBasicInput = value;
    if (value) {
        if (CharacterMotor* controller = Controller()) {
            controller->input = Vec3::Zero();
            // Dropped here because SprintInput, which would notice the release, does not run while
            // locked.
            controller->isSprinting = false;
        }
    }
}

void ThirdPersonInput::SetLockAllInput(bool value) {
    lockInput = value;
}

void ThirdPersonInput::SetStrafeLocomotion(bool value) {
    // The motor's locomotionType may override the value, as OnlyStrafe and OnlyFree do.
    if (CharacterMotor* controller = Controller()) controller->SetStrafing(value);
}

void ThirdPersonInput::ChangeCameraState(const std::string& cameraState, bool useLerp) {
    // Stored as well as applied, or the next UpdateCameraStates would return to the movement
    // mode's state.
    changeCameraState = true;
    customCameraState = cameraState;
    smoothCameraState = useLerp;
    ApplyCameraState(cameraState, useLerp);
}

void ThirdPersonInput::ResetCameraState() {
    // The camera keeps its state until the next UpdateCameraStates blends to the one for the
    // current mode.
    changeCameraState = false;
    customCameraState.clear();
}

}  // namespace varn
