/*
 * Switches a car door between shut and loose by rewriting the limits of its hinge joint. A hard
 * collision runs Loosen() and then KnockOpen(), so the limits are already wide when the door gets
 * its spin, and repair() narrows them again.
 */
#include "vehicles/Varn_CarDoorSystem.h"

#include "missions/WorldRig.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

Ref<Varn_CarDoorSystem> Varn_CarDoorSystem::ins;

void Varn_CarDoorSystem::OnCreate() {
    ins = Ref<Varn_CarDoorSystem>(this);
    hinge_ = Ref<HingeJoint>(Object().GetComponent<HingeJoint>());
    if (HingeJoint* hinge = hinge_.Get()) original_ = hinge->Limits();
    shutPosition_ = GetTransform().LocalPosition();
    shutRotation_ = GetTransform().LocalRotation();
}

// The saved pose is local to the parent, so it fits wherever the car has been driven. The hinge
// limits and loose_ are not touched: a loosened door is still loose when it comes back.
void Varn_CarDoorSystem::OnDisable() {
    GetTransform().SetLocalPosition(shutPosition_);
    GetTransform().SetLocalRotation(shutRotation_);
}

void Varn_CarDoorSystem::SetHinge(float min, float max) {
    HingeJoint* hinge = hinge_.Get();
    if (hinge == nullptr) return;
    hinge->useLimits = true;
    hinge->SetLimits({min, max});
}

void Varn_CarDoorSystem::OnCollisionEnter(const Collision& collision) {
    // Exactly the threshold is not hard enough.
    if (collision.relativeVelocity.Length() <= kLoosenSpeed) return;
    Loosen();
    KnockOpen();
}

// The blow that loosens a door throws it open on its hinge; from there the car's own motion
// swings it.
void Varn_CarDoorSystem::KnockOpen() {
    HingeJoint* hinge = hinge_.Get();
    auto* body = Object().GetComponent<Rigidbody>();
    if (hinge == nullptr || body == nullptr || body->isKinematic) return;
    // The joint's axis is given in the door's own space, so it is turned into world space first.
    // For an upright door with axis (0, 1, 0) the blow adds 4 radians per second about world up to
    // the spin it already has.
    const Vec3 axis = (GetTransform().Rotation() * hinge->axis).Normalized();
    body->angularVelocity = body->angularVelocity + axis * kKnockOpenSpeed;
}

void Varn_CarDoorSystem::Loosen() {
    SetHinge(MIN_OPEN, MAX_OPEN);
    loose_ = true;
    WorldRig* world = WorldRig::Current();
    // The door is loose even without a world; only button and sound are left out.
    if (world == nullptr) return;
    if (SceneObject* button = world->DoorLockBtn.Get()) button->SetActive(true);
    world->AudioPlay(kCrashSoundClip);
}

void Varn_CarDoorSystem::repair() {
    SetHinge(0.0f, 0.0f);
    loose_ = false;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    world->AudioPlay(kRepairSoundClip);
    if (SceneObject* button = world->DoorLockBtn.Get()) button->SetActive(false);
}

VARN_REGISTER(Varn_CarDoorSystem, Component) {
    type.Field("MAX_OPEN", &Varn_CarDoorSystem::MAX_OPEN);
    type.Field("MIN_OPEN", &Varn_CarDoorSystem::MIN_OPEN);
    type.Property("loose", &Varn_CarDoorSystem::IsLoose);
    type.Operation("repair", &Varn_CarDoorSystem::repair);
    type.Operation("Loosen", &Varn_CarDoorSystem::Loosen);
    type.Instance(&Varn_CarDoorSystem::ins);
}

}  // namespace varn
