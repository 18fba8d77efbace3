#include "vehicles/Varn_CarRotation.h"

#include "frontend/Varn_HandleManager.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/car/CarController.h"
#include "packages/car/CarDashboard.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/VarnManager.h"

namespace varn {

namespace {

void SetShown(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

SceneObject* Entry(const std::vector<ObjectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

void Varn_CarRotation::OnStart() {
    controller_ = Ref<CarController>(Object().GetComponent<CarController>());
    body_ = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
}

void Varn_CarRotation::Roll() {
    RotationAngle += kRollStep * Time::TimeScale();
    Transform& pose = GetTransform();
    const Vec3 euler = pose.EulerAngles();
    Rigidbody* body = body_.Get();
    if (RotationAngle > kRollEnd) {
        CarRotation = false;
        RotationAngle = 0.0f;
        pose.SetRotation(Quat::Euler(0.0f, euler.y, 0.0f));
        if (body != nullptr) body->angularVelocity = Vec3();
        Invoke("ShowCarExit", kExitBackDelay);
        return;
    }
    pose.SetRotation(Quat::Euler(euler.x, euler.y, RotationAngle));
    if (body != nullptr) body->angularVelocity = Vec3();
}

void Varn_CarRotation::ShowCarExit() {
    if (VarnManager* world = VarnManager::instance.Get()) SetShown(world->carexit, true);
}

bool Varn_CarRotation::HoldingExitBack() const {
    if (!CarRotation && !IsInvoking("ShowCarExit")) return false;
    VarnManager* world = VarnManager::instance.Get();
    return world != nullptr && world->carexit.Get() == ExitButton.Get();
}

void Varn_CarRotation::PhysicsUpdate() {
    if (CarRotation) Roll();
    // Where the exit button is the exit control itself, a roll and the wait after it keep it
    // hidden whatever the speed.
    if (HoldingExitBack()) return;
    if (CarDashboard* dashboard = CarDashboard::instance.Get()) SetShown(ExitButton, dashboard->speed < kExitSpeed);
}

void Varn_CarRotation::OnTriggerEnter(Collider& other) {
    SceneObject& touched = other.Object();
    if (touched.CompareTag("MissionComplete")) {
        MissionFinish();
    } else if (touched.CompareTag("Cash")) {
        PickUpCash(touched);
    }
}

void Varn_CarRotation::MissionFinish() {
    if (Rigidbody* body = body_.Get()) body->isKinematic = true;
    Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get();
    if (VarnManager* world = VarnManager::instance.Get()) SetShown(world->fadeimage, true);
    if (mission != nullptr) {
        if (AudioSource* music = mission->source.Get()) music->Stop();
    }
    Invoke("CompleteMission", kMissionCompleteDelay);
}

void Varn_CarRotation::CompleteMission() {
    VarnManager* world = VarnManager::instance.Get();
    if (world == nullptr) return;
    const int spot = Random::Range(0, 4);
    SetShown(world->fadeimage, false);
    const int form = VarnManager::HeroForm();
    SceneObject* body = Entry(world->HeroModel, form);
    SceneObject* rig = Entry(world->HeroCamera, form);
    if (SceneObject* pose = Entry(world->HeroPos, spot); pose != nullptr && body != nullptr) {
        body->GetTransform().SetPositionAndRotation(pose->GetTransform().Position(), pose->GetTransform().Rotation());
    }
    if (body != nullptr && rig != nullptr) world->HeroOn(*body, *rig);
    Varn_MissionHandler::genericlevel = false;
    if (SceneObject* level = Entry(world->MissionsLevel, keys::Read(keys::Missions))) level->SetActive(false);
    if (SceneObject* car = Entry(world->CarModel, keys::Read(keys::Car))) car->SetActive(false);
    SetShown(world->CarCamera, false);
    SetShown(world->CarControl, false);
    SetShown(world->MobileBtn, true);
    SetShown(world->gamesound, true);
    if (AudioSource* music = world->GamePlaysource.Get()) music->Play();
    if (auto* hub = world->Object().GetComponent<Varn_HandleManager>()) {
        if (std::vector<ObjectRef>* buttons = hub->EnterButtonsOf(form)) {
            for (const ObjectRef& button : *buttons) SetShown(button, false);
        }
    }
    SetShown(world->MissionPassedUI, true);
    keys::Write(keys::dimond, keys::Read(keys::dimond) + kMissionReward);
    keys::Write(keys::gold, keys::Read(keys::gold) + kMissionReward);
    world->DollarAdd();
    SetShown(world->Missions, true);
}

void Varn_CarRotation::PickUpCash(SceneObject& cash) {
    VarnManager* world = VarnManager::instance.Get();
    if (world == nullptr) return;
    SetShown(world->Cash, true);
    cash.SetActive(false);
    keys::Write(keys::gold, keys::Read(keys::gold) + kCashReward);
    keys::Write(keys::dimond, keys::Read(keys::dimond) + kCashReward);
    world->DollarAdd();
}

VARN_REGISTER(Varn_CarRotation, Component) {
    type.Field("CarRotation", &Varn_CarRotation::CarRotation);
    type.Field("ExitButton", &Varn_CarRotation::ExitButton);
    type.Field("RotationAngle", &Varn_CarRotation::RotationAngle);
    type.Operation("ShowCarExit", &Varn_CarRotation::ShowCarExit);
    type.Operation("CompleteMission", &Varn_CarRotation::CompleteMission);
}

}  // namespace varn
