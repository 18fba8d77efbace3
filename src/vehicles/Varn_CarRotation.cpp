/*
 * Turns a car through its barrel roll, decides when the exit button shows and handles the finish
 * and cash triggers the car drives into. Once CarRotation is set, PhysicsUpdate() calls Roll() at
 * each step until the turn is complete, and ShowExit() follows by a delayed call. Finish() works
 * in the same way: it stops the car, and CompleteRoute() does the clearing up and paying later,
 * with passing_ marking the time between.
 */
#include "vehicles/Varn_CarRotation.h"

#include "frontend/Varn_PSystem.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/MissionSteps.h"
#include "missions/Varn_DestItem.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/WorldRig.h"
#include "packages/car/CarController.h"
#include "packages/car/CarDashboard.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

using namespace mission_steps;

void Varn_CarRotation::OnStart() {
    controller_ = Object().GetComponent<CarController>();
    body_ = Object().GetComponent<Rigidbody>();
}

bool Varn_CarRotation::HoldingExitBack() const {
    // There is no gap between the two conditions: Roll() clears CarRotation and queues ShowExit in
    // the same step.
    if (!CarRotation && !IsInvoking("ShowExit")) return false;
    WorldRig* world = WorldRig::Current();
    return world != nullptr && world->carexit.Get() == ExitButton.Get();
}

void Varn_CarRotation::PhysicsUpdate() {
    if (CarRotation) Roll();
    // Where the exit button is the exit control itself, a roll and the wait after it keep it
    // hidden whatever the speed.
    if (HoldingExitBack()) return;
    // The comparison is strict, so at exactly kExitShowSpeed the button is hidden.
    if (CarDashboard* dashboard = CarDashboard::instance.Get())
        SetActive(ExitButton, static_cast<float>(dashboard->speed) < kExitShowSpeed);
}

void Varn_CarRotation::Roll() {
    // Scaled by the time scale so that the roll slows down with the game: at 0.5 each step turns
    // half as far.
    RotationAngle += kRollStep * Time::TimeScale();
    Transform& t = GetTransform();
    const Vec3 euler = t.EulerAngles();
    // The steps need not add up to exactly 360, so anything above 359 counts as a full turn. The
    // car then ends level, with pitch and roll cleared and only its heading kept.
    if (RotationAngle > 359.0f) {
        CarRotation = false;
        RotationAngle = 0.0f;
        t.SetEulerAngles({0.0f, euler.y, 0.0f});
        Invoke("ShowExit", kExitBackSeconds);
    } else {
        t.SetEulerAngles({euler.x, euler.y, RotationAngle});
    }
    // Spin from physics is removed at each step, otherwise it would add to the angle set here.
    if (Rigidbody* body = body_.Get()) body->angularVelocity = Vec3{};
}

void Varn_CarRotation::ShowExit() {
    if (WorldRig* world = WorldRig::Current()) SetActive(world->carexit, true);
}

void Varn_CarRotation::OnTriggerEnter(Collider& other) {
    SceneObject& entering = other.Object();
    if (entering.CompareTag("MissionComplete")) {
        Finish();
    } else if (entering.CompareTag("Cash") && entering.GetComponent<Varn_DestItem>() == nullptr) {
        // A pickup that pays whoever touches it (a wreck's cash) pays the car itself; the car's
        // own rule is for the route's cash, so the car is paid once either way.
        Collect(entering);
    }
}

void Varn_CarRotation::Finish() {
    // A finish touched again while the pass is pending pays nothing more.
    if (passing_) return;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    // Set only once a world is found, so a touch without one does not block a later finish.
    passing_ = true;
    // Holds the car where it finished until CompleteRoute() runs.
    if (Rigidbody* body = Object().GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get()) {
        SetActive(mission->CompleteMission, true);
        if (AudioSource* music = mission->source.Get()) music->Stop();
    }
    SetActive(world->fadeimage, true);
    Invoke("CompleteRoute", kEndDelaySeconds);
}

void Varn_CarRotation::CompleteRoute() {
    // Cleared before the world is checked, so a later finish can count whatever happens below.
    passing_ = false;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SetActive(world->fadeimage, false);
    PlaceHero(*world, 4, true);
    // Varn_CarEnExit reads this flag: while it is true, leaving a car fails the mission and
    // shooting from the car is not offered.
    Varn_MissionHandler::genericlevel = false;
    SetActive(SavedEntry(world->MissionsLevel, keys::Missions, "MissionsLevel"), false);
    SetActive(world->CarCamera, false);
    SetActive(world->CarControl, false);
    if (Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get()) SetActive(mission->CompleteMission, false);
    SetActive(world->MobileBtn, true);
    SetActive(world->gamesound, true);
    ResumeWorldMusic(*world);
    HideEnterButtons();
    SetActive(world->MissionPassedUI, true);
    AddMoney(*world, kPassReward);
    ClearMissionLoading();
    SetActive(world->Missions, true);
    // This car may be the one switched off: last, since it ends nothing of this call.
    SetActive(SavedEntry(world->CarModel, keys::Car, "CarModel"), false);
}

void Varn_CarRotation::Collect(SceneObject& cash) {
    WorldRig* world = WorldRig::Current();
    // Without a world the cash stays active and can still be collected later.
    if (world == nullptr) return;
    const int a = Random::Range(0, kCoinBursts);
    if (Varn_PSystem* effects = Varn_PSystem::ins.Get())
        effects->SpawnCoin(a, GetTransform().Position(), Quat::Identity());
    cash.SetActive(false);
    CollectCash(*world);
}

VARN_REGISTER(Varn_CarRotation, Component) {
    type.Field("CarRotation", &Varn_CarRotation::CarRotation);
    type.Field("ExitButton", &Varn_CarRotation::ExitButton);
    type.Field("RotationAngle", &Varn_CarRotation::RotationAngle);
    // Finish() and Roll() reach these two operations through Invoke() by name, so the strings here
    // and there must match.
    type.Operation("CompleteRoute", &Varn_CarRotation::CompleteRoute);
    type.Operation("ShowExit", &Varn_CarRotation::ShowExit);
}

}  // namespace varn
