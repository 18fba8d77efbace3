#pragma once

#include <string>

#include "packages/character/InputBinding.h"
#include "platform/animation/AnimatorTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/UiEvent.h"
#include "traversal/KLTFloatRange.h"

namespace varn {

class AudioSource;
class Camera;
class CharacterMotor;
class Collider;
class Rigidbody;
class ThirdPersonInput;
class Transform;
class gvGrapplingRopeUI;
class gvScreenCrosshair;
class gvSpringRope;

enum class GrapplingRopeStateType { None = 0, Aiming = 1, Throw = 2, GrapplingMove = 3 };

// The grappling rope: the hero aims through the camera, throws a rope from the right hand
// to the aimed point and is pulled along a shaped path up to it. It sits on the hero beside
// the character controller and its third-person input, draws the rope with a gvSpringRope,
// and mirrors its state into the animator's int "GrapplingRopeState" (1 aiming, 2 throw,
// 3 pull). The throw animation calls back twice: ThrowRope when the rope leaves the hand,
// then ReadyToGrappleRope when the pull should begin.
//
// Timing: input, aiming and the rope counter run in the frame step; the pull runs in the
// physics step, placing the hero directly on the path; the drawn rope follows after every
// other frame step. Nothing runs until the start-up sequence (end of the first frame)
// has found the companions; without the controller, the input or the spring rope the
// ability stays unavailable.
//
// The pull: its speed band comes from its length (up to 20 units: 10, below 50: 50, above
// 50: 100, exactly 50 keeps the last speed); normalised time t = timer * speed / length;
// the hero goes to the straight path's point at t, led on by moveSpeedCurve and lifted by
// offsetYCurve; at t >= 1 the drawn rope starts retracting, and the pull ends when the
// hero is within colliderRadius of the target, when stamina runs out, or at death.
class gvGrapplingRope : public Component {
    VARN_COMPONENT(gvGrapplingRope)

    static constexpr const char* kStateParameter = "GrapplingRopeState";
    static constexpr const char* kMoveState = "GrapplingRopeMove";

    InputBinding aimInput{"T"};
    InputBinding throwInput{"Mouse0"};
    InputBinding cancelInput{"Y"};
    // true: aiming lasts while the aim input is held; false: each press toggles it.
    bool aimHoldingButton = false;
    std::string cameraState = "GrapplingRope";
    // While throwing (unless 1) the hero's vertical velocity is set to this value itself.
    float gravityMultiplier = 0.5f;
    Ref<gvSpringRope> springRope;
    bool useUnlimitedRope = true;
    int ropeAmount = 0;
    int ropeMaxAmount = 10;
    bool noDamageOnAction = true;
    bool noRagdollOnAction = true;
    int targetLayerMask = 1;
    AnimationCurve moveSpeedCurve{{0.0f, 1.0f, 0.0f, 0.0f}, {0.95f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    AnimationCurve offsetYCurve{{0.0f, 0.0f, 0.0f, 0.35f}, {0.65f, 0.06f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // Only max is used: the reach of the aim ray and of the default aim point.
    KLTFloatRange distanceLimit{1.0f, 20.0f, 0.0f};
    float moveSpeed = 10.0f;
    // Stamina drained per second of pulling; 0 or less leaves stamina alone.
    float grapplingStamina = 20.0f;
    float staminaRecoveryDelay = 1.5f;
    // Seconds since the pull started (physics time).
    float timer = 0.0f;
    bool canMoveOnAiming = true;
    AudioClipRef acThrowRope;
    AudioClipRef acStartGrappling;
    float pitchRange = 0.2f;
    UiEvent<> OnStartAction;
    UiEvent<> OnCancelAction;
    UiEvent<> OnMoving;
    UiEvent<> OnFinishAction;
    UiEvent<int> OnRopeCollected;
    UiEvent<> OnRopeEmpty;
    // Camera state while aiming; empty leaves the camera alone.
    std::string aimingCameraState = "Aiming";
    bool isAvailable = false;
    bool isOnAction = false;
    bool isOnMoveAction = false;
    bool isAiming = false;
    bool isValidTarget = false;
    bool isThrowing = false;
    std::string chainedAction = "This field is required in order to prevent compiler error.";
    bool allowFromVehicleRider = false;
    bool allowFromMotorcycle = true;
    int grapplingRopeStateHash = AnimatorHash(kStateParameter);
    Vec3 lookAtOffset;
    ObjectRef rightHandTransform;
    ObjectRef leftHandTransform;
    Vec3 aimPosition;
    float remainDistance = 0.0f;
    float targetDistance = 0.0f;
    Ref<ThirdPersonInput> tpInput;
    // The character controller (a component that is a CharacterMotor).
    ComponentRef cc;
    Ref<AudioSource> audioSource;
    float colliderRadius = 0.0f;
    Vec3 startPosition;
    Vec3 targetPosition;
    Vec3 newPosition;
    Ref<gvGrapplingRopeUI> grapplingRopeUI;
    Ref<gvScreenCrosshair> screenCrosshair;

    void OnStart() override;

    // ---- virtual operations ----
    // The crosshair, found (and given the controller) the first time it is needed.
    virtual gvScreenCrosshair* ScreenCrosshair();
    // The point at full reach straight ahead of the camera.
    virtual Vec3 AimPoint() const;
    virtual Vec3 AimDirection() const;
    virtual bool IsAvailable() const { return isAvailable; }
    virtual void SetAvailable(bool value) { isAvailable = value; }
    // Waits for the end of the first frame, then StartUpSteps.
    virtual Sequence StartUp();
    // The per-frame step.
    void Update() override;
    virtual bool GrapplingRopeAimingCondition() const;
    virtual bool GrapplingRopeThrowCondition() const;
    // Called first when a pull starts; a hook for chained abilities.
    virtual void CheckChainedAction() {}
    virtual void UpdateThrowInput();
    virtual void UpdateCancelInput();
    virtual void SetAimingMode(bool enable, bool isCancled);
    virtual void MoveAndRotate();
    virtual void UpdateAimPosition();
    // Starts the pull toward the spring rope's target (the throw animation's second call).
    virtual void ReadyToGrappleRope();
    // The pull, every physics step while it runs.
    void PhysicsUpdate() override;
    virtual void ReleaseHook(bool immediate);
    // Ends the pull; logs "FinishGrapplingMove" when none runs.
    virtual void FinishGrapplingMove(bool byForce);
    // Aborts whatever rope action runs and gives everything back (no OnFinishAction).
    virtual void Interrupt();

    // ---- other operations ----
    bool IsOnAction() const { return isOnAction; }
    void SetOnAction(bool value);
    gvGrapplingRopeUI* GrapplingRopeUI();
    // Launches the rope toward aimPosition (the throw animation's first call).
    void ThrowRope();
    // Adds value ropes (no clamping here) and tells the counter and OnRopeCollected.
    void SetAmount(int value);
    GrapplingRopeStateType GrapplingRopeState() const { return grapplingRopeState_; }
    int GrapplingRopeStateValue() const { return static_cast<int>(grapplingRopeState_); }

    CharacterMotor* Controller() const;
    Camera* MainCamera() const;
    // The bones the rope starts from (null when the rig has none).
    Transform* RightHand() const;

protected:
    // The start-up after the first frame: finds the companions and makes the ability
    // available. The weapon variants extend it with their own look-ups.
    virtual void StartUpSteps();
    void SetGrapplingRopeState(GrapplingRopeStateType state);

private:
    CastCache<CharacterMotor> controllerCast_;
    void CancelAiming();
    void PlayWithRandomPitch(const AudioClipRef& clip);
    void StopAudio();
    void RestoreController(bool groundedOnFinish);
    void TurnToCamera();
    void StepPull(float step);
    void ChooseSpeedBand();
    Rigidbody* Body() const;

    GrapplingRopeStateType grapplingRopeState_ = GrapplingRopeStateType::None;
};

}  // namespace varn
