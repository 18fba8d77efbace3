/*
 * Ties balloons to a ragdoll bone with spring joints and turns the person into a floating ragdoll
 * once the last one is on. AddBalloon counts up to the limit, then calls GoLimp, which frees the
 * bodies and records them, and Fly, which takes their gravity away and sets the flag that lets
 * Update push them up. GoLimp has to run before Fly, because Fly and Update work only on the list
 * it fills.
 */
#include "vehicles/BalloonAttachment.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"

namespace varn {

namespace {
constexpr float kBalloonMass = 0.1f;
constexpr float kSpring = 10.0f;
constexpr float kDamper = 1.0f;
constexpr float kPersonStringLength = 0.5f;
constexpr float kLiftImpulse = 1.0f;
}  // namespace

void BalloonAttachment::AddBalloon() {
    // With the default limit of 2, the first call leaves the count at 1 and the second starts the
    // flight. A limit of 0 refuses every balloon.
    if (isFlying || currentBalloonCount >= maxBalloons) return;
    Rigidbody* anchor = ragdollBoneToAttachBalloon.Get();
    // Checked before anything is created, so a refused call leaves no loose balloon and does not
    // count.
    if (!balloonTemplate || anchor == nullptr) return;
    Engine& engine = Object().OwnerEngine();
    const Vec3 at = anchor->GetTransform().Position() + Vec3::Up();
    SceneObject& balloon = engine.Instantiate(*balloonTemplate, at, Quat::Identity());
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
    string.maxDistance = kPersonStringLength;
    attachedBalloons.push_back(balloon.Self());
    ++currentBalloonCount;
    // Equality is enough here: the guard at the top only lets counts below the limit through, and
    // each call adds one.
    if (currentBalloonCount == maxBalloons) {
        GoLimp();
        Fly();
    }
}

void BalloonAttachment::GoLimp() {
    // A running animator would keep posing the bones against the physics.
    if (auto* animator = Object().GetComponent<Animator>()) animator->SetEnabled(false);
    std::vector<Rigidbody*> found;
    Object().GetComponentsInChildren(found, true);
    bodies_.assign(found.begin(), found.end());
    for (Rigidbody* body : found) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    std::vector<Collider*> colliders;
    Object().GetComponentsInChildren(colliders, true);
    for (Collider* collider : colliders) collider->SetEnabled(true);
}

void BalloonAttachment::Fly() {
    isFlying = true;
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        body->isKinematic = false;
        body->useGravity = false;
        // Speed gathered before the flight is cleared, so the bodies start rising from rest.
        body->velocity = Vec3{};
    }
}

void BalloonAttachment::Update() {
    if (!isFlying) return;
    for (const Ref<Rigidbody>& ref : bodies_) {
        // An impulse is divided by the mass: a body of mass 2 gains 0.5 of upward speed from each
        // push, one of mass 0.5 gains 2.
        if (Rigidbody* body = ref.Get()) body->AddForce(Vec3::Up() * kLiftImpulse, ForceMode::Impulse);
    }
}

VARN_REGISTER(BalloonAttachment, Component) {
    type.Field("ragdollBoneToAttachBalloon", &BalloonAttachment::ragdollBoneToAttachBalloon);
    type.Field("maxBalloons", &BalloonAttachment::maxBalloons);
    type.Field("currentBalloonCount", &BalloonAttachment::currentBalloonCount);
    type.Field("attachedBalloons", &BalloonAttachment::attachedBalloons);
    type.Field("isFlying", &BalloonAttachment::isFlying);
    type.Operation("AddBalloon", &BalloonAttachment::AddBalloon);
}

}  // namespace varn
