#include "vehicles/Varn_CarDoorSystem.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/HingeJoint.h"
#include "world/VarnManager.h"

namespace varn {

namespace {
constexpr int kDoorSoundClip = 6;
}

Ref<Varn_CarDoorSystem> Varn_CarDoorSystem::ins;

void Varn_CarDoorSystem::OnCreate() {
    ins = Ref<Varn_CarDoorSystem>(this);
}

void Varn_CarDoorSystem::repair() {
    if (auto* hinge = Object().GetComponent<HingeJoint>()) hinge->SetLimits({0.0f, 0.0f});
    VarnManager* world = VarnManager::instance.Get();
    if (world == nullptr) return;
    world->AudioPlay(kDoorSoundClip);
    if (SceneObject* button = world->DoorLockBtn.Get()) button->SetActive(false);
}

VARN_REGISTER(Varn_CarDoorSystem, Component) {
    type.Operation("repair", &Varn_CarDoorSystem::repair);
    type.Instance(&Varn_CarDoorSystem::ins);
}

}  // namespace varn
