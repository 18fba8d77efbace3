/*
 * Collects balloons on a car and runs the lift that follows. AddBalloon starts the Lift sequence
 * at the limit; Lift swaps the body's physics values, pushes it up frame by frame, cleans up,
 * schedules ComeBack and deactivates the car. The clean-up writes back what OnCreate stored, so
 * the body has to be known by then. OnDisable shares the same helpers, which covers a car that is
 * deactivated from elsewhere before the lift has ended.
 */
#include "vehicles/CarBalloonAttachment.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"

namespace varn {

namespace {
constexpr float kBalloonMass = 0.1f;
constexpr float kSpring = 10.0f;
constexpr float kDamper = 1.0f;
constexpr float kCarStringLength = 1.0f;
constexpr float kLiftMass = 15.0f;
constexpr float kLiftAngularDrag = 0.05f;
constexpr float kLiftAcceleration = 15.0f;
}  // namespace

void CarBalloonAttachment::OnCreate() {
    // A body assigned beforehand wins; the car's own one is only the fallback.
    if (!carRigidbody) {
        if (auto* own = Object().GetComponent<Rigidbody>()) carRigidbody = own;
    }
    if (Rigidbody* body = carRigidbody.Get()) {
        originalMass = body->mass;
        originalDrag = body->drag;
        originalAngularDrag = body->angularDrag;
        originalUseGravity = body->useGravity;
        originalIsKinematic = body->isKinematic;
    }
}

void CarBalloonAttachment::AddBalloon() {
    if (isFlying || currentBalloonCount >= maxBalloons) return;
    Rigidbody* anchor = carRigidbody.Get();
    if (!balloonTemplate || anchor == nullptr) return;
    // The height grows with the count, so balloons do not appear inside one another: the first
    // starts 2 above the car, the second 3.
    const float rise = static_cast<float>(currentBalloonCount + 2);
    const Vec3 at = anchor->GetTransform().Position() + Vec3::Up() * rise;
    SceneObject& balloon = Object().OwnerEngine().Instantiate(*balloonTemplate, at, Quat::Identity());
    auto* body = balloon.GetComponent<Rigidbody>();
    if (body == nullptr) body = &balloon.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = kBalloonMass;
    body->drag = 0.0f;
    auto& string = balloon.AddComponent<SpringJoint>();
    string.connectedBody = anchor;
    string.spring = kSpring;
    string.damper = kDamper;
    string.minDistance = 0.0f;
    string.maxDistance = kCarStringLength;
    attachedBalloons.push_back(balloon.Self());
    ++currentBalloonCount;
    if (currentBalloonCount >= maxBalloons) StartSequence(Lift());
}

Sequence CarBalloonAttachment::Lift() {
    isFlying = true;
    if (Rigidbody* body = carRigidbody.Get()) {
        body->isKinematic = false;
        body->useGravity = false;
        body->mass = kLiftMass;
        body->drag = 0.0f;
        body->angularDrag = kLiftAngularDrag;
    }
    // Time is added after each wait, so the first push comes at 0. With frames of 0.5 s there are
    // 8 pushes, the last at 3.5.
    for (float elapsed = 0.0f; elapsed < kLiftSeconds; elapsed += Time::DeltaTime()) {
        // The handle is resolved again each frame, because the body may be destroyed while the
        // sequence waits.
        if (Rigidbody* body = carRigidbody.Get())
            body->AddForce(Vec3::Up() * kLiftAcceleration, ForceMode::Acceleration);
        co_await WaitFrame();
    }
    DropBalloons();
    RestoreBody();
    // Cleared before the deactivation, so that OnDisable finds the balloons gone and does not
    // restore the body a second time.
    isFlying = false;
    // The delayed call outlives the deactivation below, which ends this sequence.
    Invoke("ComeBack", kAwaySeconds);
    Object().SetActive(false);
}

void CarBalloonAttachment::OnDisable() {
    if (Object().IsDestroyRequested()) return;
    // Balloons go even when the limit was not reached, so a reused car starts from none. The body
    // is altered only during a lift, hence the flag test before restoring it.
    DropBalloons();
    if (!isFlying) return;
    RestoreBody();
    isFlying = false;
}

void CarBalloonAttachment::DropBalloons() {
    Engine& engine = Object().OwnerEngine();
    for (const ObjectRef& balloon : attachedBalloons) {
        // A balloon that has already been destroyed leaves an empty handle and is skipped.
        if (SceneObject* b = balloon.Get()) engine.Destroy(*b);
    }
    attachedBalloons.clear();
    // Has to go back to 0 together with the list, or AddBalloon would keep refusing at the limit.
    currentBalloonCount = 0;
}

void CarBalloonAttachment::RestoreBody() {
    Rigidbody* body = carRigidbody.Get();
    if (body == nullptr) return;
    body->mass = originalMass;
    body->drag = originalDrag;
    body->angularDrag = originalAngularDrag;
    body->useGravity = originalUseGravity;
    body->isKinematic = originalIsKinematic;
}

void CarBalloonAttachment::ComeBack() {
    // Nothing needs resetting here, as the balloons, the flag and the body were dealt with when
    // the car went away.
    Object().SetActive(true);
}

VARN_REGISTER(CarBalloonAttachment, Component) {
    type.Field("carRigidbody", &CarBalloonAttachment::carRigidbody);
    type.Field("maxBalloons", &CarBalloonAttachment::maxBalloons);
    type.Field("currentBalloonCount", &CarBalloonAttachment::currentBalloonCount);
    type.Field("attachedBalloons", &CarBalloonAttachment::attachedBalloons);
    type.Field("isFlying", &CarBalloonAttachment::isFlying);
    type.Field("originalMass", &CarBalloonAttachment::originalMass);
    type.Field("originalDrag", &CarBalloonAttachment::originalDrag);
    type.Field("originalAngularDrag", &CarBalloonAttachment::originalAngularDrag);
    type.Field("originalUseGravity", &CarBalloonAttachment::originalUseGravity);
    type.Field("originalIsKinematic", &CarBalloonAttachment::originalIsKinematic);
    type.Operation("AddBalloon", &CarBalloonAttachment::AddBalloon);
    // Lift schedules this operation by its name, so the string there and the one here have to stay
    // the same.
    type.Operation("ComeBack", &CarBalloonAttachment::ComeBack);
}

}  // namespace varn
