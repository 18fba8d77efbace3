/*
 * Sets up the grappling rope ability and supplies the helpers its aiming, throwing and pulling
 * steps share. Start-up runs once, after the first frame, and ends by making the ability
 * available, so the references it stores are filled before that flag turns true. The small getters
 * resolve those references on each call and answer null when something is absent, which callers
 * have to check. State changes go through one setter that keeps the animator in step, and rope
 * counts through one that keeps the counter and its listeners in step.
 */
#include "traversal/gvGrapplingRope.h"

#include "keys/Purse.h"
#include "packages/character/CharacterMotor.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBone.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvSpringRope.h"

namespace varn {

// ---- start-up ----

void gvGrapplingRope::OnStart() {
    StartSequence(StartUp());
}

// Runs as a sequence so that the look-ups happen after the objects of the first frame have had
// their own start-up. The work sits in StartUpSteps, a plain virtual method, so a subclass can
// extend it without dealing with the wait.
Sequence gvGrapplingRope::StartUp() {
    co_await WaitEndOfFrame();
    StartUpSteps();
}

void gvGrapplingRope::StartUpSteps() {
    SceneObject& object = Object();
    gvSpringRope* rope = springRope.Get();
    // The sound source is the one on the spring rope's object, not on the hero. It may be null,
    // and the sound helpers then do nothing.
    audioSource = rope != nullptr ? rope->Object().GetComponent<AudioSource>() : nullptr;
    ThirdPersonInput* input = object.GetComponent<ThirdPersonInput>();
    CharacterMotor* controller = object.GetComponent<CharacterMotor>();
    // CharacterMotor is not stored directly: cc holds a component reference, so the motor is cast
    // across to Component. The cast of a null motor is null too, so the check below covers both a
    // missing motor and one that is not a component.
    auto* controllerComponent = dynamic_cast<Component*>(controller);
    // Leaving here skips SetAvailable(true), so isAvailable keeps its initial false.
    if (rope == nullptr || input == nullptr || controllerComponent == nullptr) return;
    tpInput = input;
    cc = ComponentRef(controllerComponent);

    lookAtOffset = Vec3::Up() * controller->CapsuleHeight();
    if (Animator* animator = controller->CharacterAnimator()) {
        Transform* right = animator->GetBoneTransform(HumanBone::RightHand);
        Transform* left = animator->GetBoneTransform(HumanBone::LeftHand);
        // A rig without the bone gets an empty reference, which RightHand() later turns into null.
        rightHandTransform = right != nullptr ? ObjectRef(right->Object()) : ObjectRef();
        leftHandTransform = left != nullptr ? ObjectRef(left->Object()) : ObjectRef();
    }
    // Must follow the bone look-up above, because RightHand() reads rightHandTransform. Without
    // that bone the spring rope is handed null.
    rope->SetThrowTransform(RightHand());
    colliderRadius = controller->CapsuleRadius();
    if (gvGrapplingRopeUI* ui = GrapplingRopeUI()) {
        ui->UpdateAmount(ropeAmount, ropeMaxAmount);
        // The counter only matters for a limited supply, so it is hidden when ropes are unlimited.
        ui->SetActive(!useUnlimitedRope);
    }
    SetAvailable(true);
}

// ---- companions ----

CharacterMotor* gvGrapplingRope::Controller() const {
    // Goes through a cast cache because cc is typed as a component, not as a CharacterMotor.
    return controllerCast_.Get(cc);
}

Camera* gvGrapplingRope::MainCamera() const {
    const ThirdPersonInput* input = tpInput.Get();
    return input != nullptr ? input->MainCamera() : nullptr;
}

Rigidbody* gvGrapplingRope::Body() const {
    const CharacterMotor* controller = Controller();
    return controller != nullptr ? controller->Body() : nullptr;
}

Transform* gvGrapplingRope::RightHand() const {
    SceneObject* hand = rightHandTransform.Get();
    return hand != nullptr ? &hand->GetTransform() : nullptr;
}

// Only a successful search is remembered: while the scene has no crosshair, each call searches
// again and returns null. Init needs cc, so calling this before start-up has set cc would hand the
// crosshair an empty controller.
gvScreenCrosshair* gvGrapplingRope::ScreenCrosshair() {
    if (gvScreenCrosshair* cached = screenCrosshair.Get()) return cached;
    gvScreenCrosshair* found = Engine::Current().FindObjectOfType<gvScreenCrosshair>();
    screenCrosshair = found;
    if (found != nullptr) found->Init(cc);
    return found;
}

gvGrapplingRopeUI* gvGrapplingRope::GrapplingRopeUI() {
    if (gvGrapplingRopeUI* cached = grapplingRopeUI.Get()) return cached;
    gvGrapplingRopeUI* found = Engine::Current().FindObjectOfType<gvGrapplingRopeUI>();
    grapplingRopeUI = found;
    return found;
}

Vec3 gvGrapplingRope::AimPoint() const {
    const Camera* camera = MainCamera();
    // Without a camera the hero's own position and facing stand in, so aiming still yields a point
    // at the same reach.
    if (camera == nullptr) return GetTransform().Position() + GetTransform().Forward() * distanceLimit.max;
    const Transform& view = camera->GetTransform();
    return view.Position() + view.Forward() * distanceLimit.max;
}

Vec3 gvGrapplingRope::AimDirection() const {
    const Camera* camera = MainCamera();
    return camera != nullptr ? camera->GetTransform().Forward() : GetTransform().Forward();
}

// ---- state ----

void gvGrapplingRope::SetOnAction(bool value) {
    if (isOnAction != value) isOnAction = value;
}

void gvGrapplingRope::SetGrapplingRopeState(GrapplingRopeStateType state) {
    // Setting the current state again is a no-op, so the animator is written only on a real
    // change.
    if (state == grapplingRopeState_) return;
    // Stored before the animator is looked up, so the state advances even on a hero without one.
    // Entering Throw, for example, writes 2 to the animator's integer.
    grapplingRopeState_ = state;
    const CharacterMotor* controller = Controller();
    if (Animator* animator = controller != nullptr ? controller->CharacterAnimator() : nullptr) {
        animator->SetInteger(grapplingRopeStateHash, static_cast<int>(state));
    }
}

void gvGrapplingRope::SetAmount(int value) {
    ropeAmount = keys::Purse::Sum(ropeAmount, value);
    if (gvGrapplingRopeUI* ui = GrapplingRopeUI()) ui->UpdateAmount(ropeAmount, ropeMaxAmount);
    // Listeners receive the amount added, not the new total: adding 2 to 3 ropes sends 2. They run
    // last, so ropeAmount and the counter are already up to date.
    OnRopeCollected.Invoke(*this, value);
}

// ---- sound ----

void gvGrapplingRope::PlayWithRandomPitch(const AudioClipRef& clip) {
    AudioSource* source = audioSource.Get();
    if (!clip || source == nullptr) return;
    // With the default pitchRange of 0.2 the pitch falls between 0.8 and 1.2. It is set on the
    // source itself, so it stays there until the next sound played through here.
    source->pitch = Random::Range(1.0f - pitchRange, 1.0f + pitchRange);
    source->PlayOneShot(clip);
}

void gvGrapplingRope::StopAudio() {
    if (AudioSource* source = audioSource.Get()) source->Stop();
}

VARN_REGISTER(gvGrapplingRope, Component) {
    type.Field("aimHoldingButton", &gvGrapplingRope::aimHoldingButton);
    type.Field("cameraState", &gvGrapplingRope::cameraState);
    type.Field("gravityMultiplier", &gvGrapplingRope::gravityMultiplier);
    type.Field("springRope", &gvGrapplingRope::springRope);
    type.Field("useUnlimitedRope", &gvGrapplingRope::useUnlimitedRope);
    type.Field("ropeAmount", &gvGrapplingRope::ropeAmount);
    type.Field("ropeMaxAmount", &gvGrapplingRope::ropeMaxAmount);
    type.Field("noDamageOnAction", &gvGrapplingRope::noDamageOnAction);
    type.Field("noRagdollOnAction", &gvGrapplingRope::noRagdollOnAction);
    type.Field("targetLayerMask", &gvGrapplingRope::targetLayerMask);
    type.Field("moveSpeed", &gvGrapplingRope::moveSpeed);
    type.Field("grapplingStamina", &gvGrapplingRope::grapplingStamina);
    type.Field("staminaRecoveryDelay", &gvGrapplingRope::staminaRecoveryDelay);
    type.Field("timer", &gvGrapplingRope::timer);
    type.Field("canMoveOnAiming", &gvGrapplingRope::canMoveOnAiming);
    type.Field("pitchRange", &gvGrapplingRope::pitchRange);
    type.Field("aimingCameraState", &gvGrapplingRope::aimingCameraState);
    type.Field("isAvailable", &gvGrapplingRope::isAvailable);
    type.Field("isOnAction", &gvGrapplingRope::isOnAction);
    type.Field("isOnMoveAction", &gvGrapplingRope::isOnMoveAction);
    type.Field("isAiming", &gvGrapplingRope::isAiming);
    type.Field("isValidTarget", &gvGrapplingRope::isValidTarget);
    type.Field("isThrowing", &gvGrapplingRope::isThrowing);
    type.Field("chainedAction", &gvGrapplingRope::chainedAction);
    type.Field("allowFromVehicleRider", &gvGrapplingRope::allowFromVehicleRider);
    type.Field("allowFromMotorcycle", &gvGrapplingRope::allowFromMotorcycle);
    type.Field("grapplingRopeStateHash", &gvGrapplingRope::grapplingRopeStateHash);
    // Registered as a property through the int getter, since the state field is private and should
    // change only through SetGrapplingRopeState, which also informs the animator.
    type.Property("grapplingRopeState", &gvGrapplingRope::GrapplingRopeStateValue);
    type.Field("lookAtOffset", &gvGrapplingRope::lookAtOffset);
    type.Field("rightHandTransform", &gvGrapplingRope::rightHandTransform);
    type.Field("leftHandTransform", &gvGrapplingRope::leftHandTransform);
    type.Field("aimPosition", &gvGrapplingRope::aimPosition);
    type.Field("remainDistance", &gvGrapplingRope::remainDistance);
    type.Field("targetDistance", &gvGrapplingRope::targetDistance);
    type.Field("tpInput", &gvGrapplingRope::tpInput);
    type.Field("cc", &gvGrapplingRope::cc);
    type.Field("audioSource", &gvGrapplingRope::audioSource);
    type.Field("colliderRadius", &gvGrapplingRope::colliderRadius);
    type.Field("startPosition", &gvGrapplingRope::startPosition);
    type.Field("targetPosition", &gvGrapplingRope::targetPosition);
    type.Field("newPosition", &gvGrapplingRope::newPosition);
    type.Field("grapplingRopeUI", &gvGrapplingRope::grapplingRopeUI);
    type.Field("screenCrosshair", &gvGrapplingRope::screenCrosshair);
    type.Operation("ThrowRope", &gvGrapplingRope::ThrowRope);
    type.Operation("ReadyToGrappleRope", &gvGrapplingRope::ReadyToGrappleRope);
    type.Operation("Interrupt", &gvGrapplingRope::Interrupt);
    type.Operation("ReleaseHook", &gvGrapplingRope::ReleaseHook);
    type.Operation("FinishGrapplingMove", &gvGrapplingRope::FinishGrapplingMove);
    type.Operation("SetAmount", &gvGrapplingRope::SetAmount);
}

}  // namespace varn
