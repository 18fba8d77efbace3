/*
 * Runs the timed sequences that put the hero into a car, take him out again and show a driver
 * being thrown out. Entry and exit look up the world, the saved car and the hero form again after
 * their waits, because any of them may have changed or gone meanwhile, and no raw pointer is kept
 * across a wait. Entry ends in HandOverToPlayer(), which makes the car drivable. On the way out
 * PutHeroBack() places the parked copy before ExitSequence() shows it and switches the driven car
 * off.
 */
#include "vehicles/Varn_CarEnExit.h"

#include <algorithm>
#include <string>

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/WorldRig.h"
#include "packages/car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "vehicles/Varn_BrakeFuncationality.h"
#include "vehicles/Varn_TrigerManager.h"

namespace varn {

namespace {
// Upper bound of the cars that CarOff() may switch off; indices 0 to 5.
constexpr int kCatalogueCars = 6;
constexpr int kDriverSeatChild = 6;  // where the driver's seat sat before the scene named it
constexpr float kSeatHandOverWait = 0.01f;
constexpr float kClimbInSeconds = 4.0f;
constexpr float kTakeTheWheelSeconds = 1.0f;
constexpr float kClimbOutSeconds = 5.5f;
constexpr float kMissionFailedSeconds = 4.0f;
constexpr float kParkedCopyWait = 0.1f;
// Counted from the end of ExitSequence(), so it comes on top of the climb-out and the wait for the
// parked copy.
constexpr float kHideEnterButtonDelay = 2.0f;
constexpr float kDriverThrownAfter = 1.5f;
constexpr float kDriverShownFor = 4.0f;
// The parked copy stands this far along world x from where the driven car stopped.
constexpr float kParkedCopyOffsetX = 3.0f;

int SavedCar() {
    return keys::Read(keys::Car);
}

// Takes null so that the result of a failed lookup or an emptied reference can be passed straight
// in.
void SetActiveIfThere(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetKinematic(SceneObject& object, bool kinematic) {
    if (Rigidbody* body = object.GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

void EnableDoorCollider(WorldRig& world, int car) {
    if (SceneObject* door = ListObject(world.LeftDoorModel, car, "LeftDoorModel", keys::Car.name)) {
        if (SphereCollider* sphere = door->GetComponent<SphereCollider>()) sphere->SetEnabled(true);
    }
}

void DisableAnimator(SceneObject& object) {
    if (Animator* animator = object.GetComponent<Animator>()) animator->SetEnabled(false);
}

void SetIsEnter(SceneObject& figure, bool entering) {
    if (Animator* animator = figure.GetComponent<Animator>()) animator->SetBool("isEnter", entering);
}

// Run before a single entry is shown, so that no entry of an earlier car stays visible beside it.
void HideAll(const std::vector<ObjectRef>& list) {
    for (const ObjectRef& entry : list) SetActiveIfThere(entry.Get(), false);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

Ref<Varn_CarEnExit> Varn_CarEnExit::ins;

void Varn_CarEnExit::OnCreate() {
    ins = Ref<Varn_CarEnExit>(this);
}

void Varn_CarEnExit::EnterSeat() {
    StartSequence(EnterSequence());
}
void Varn_CarEnExit::Exitseat() {
    StartSequence(ExitSequence());
}
void Varn_CarEnExit::carsnatchdriver() {
    StartSequence(ThrowOutDriver());
}

SceneObject* Varn_CarEnExit::Figure(int form) {
    return ListObject(player, form, "Varn_CarEnExit.player", keys::MyPlayer.name);
}

// ---- entry ----

bool Varn_CarEnExit::SavedIndicesFit() {
    // Only the CarModel and player lists are checked here. The steps look up EnterPoint, HeroModel
    // and the other lists themselves and test each result for null.
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return false;
    return ListEntry(world->CarModel, SavedCar(), "CarModel", keys::Car.name) != nullptr &&
           ListEntry(player, WorldRig::HeroForm(), "Varn_CarEnExit.player", keys::MyPlayer.name) != nullptr;
}

Sequence Varn_CarEnExit::EnterSequence() {
    // A damaged store must not leave a car half entered: nothing starts at all.
    if (!SavedIndicesFit()) co_return;
    if (WorldRig* world = WorldRig::Current()) {
        SeatFigureAtEntryPoint(*world, SavedCar(), WorldRig::HeroForm());
    }
    co_await WaitSeconds(kSeatHandOverWait);
    // The component stays off while the figure climbs in, and the sequence has to run on
    // regardless. HandOverToPlayer() switches it on again, also when it finds no car model.
    SetEnabled(false);
    co_await WaitSeconds(kClimbInSeconds);
    if (WorldRig* world = WorldRig::Current()) {
        MoveFigureToDriverSeat(*world, SavedCar(), WorldRig::HeroForm());
    }
    co_await WaitSeconds(kTakeTheWheelSeconds);
    if (WorldRig* world = WorldRig::Current()) HandOverToPlayer(*world, SavedCar());
}

void Varn_CarEnExit::SeatFigureAtEntryPoint(WorldRig& world, int car, int form) {
    Log::Info(std::to_string(car));
    SceneObject* figure = Figure(form);
    SceneObject* entry = ListObject(world.EnterPoint, car, "EnterPoint", keys::Car.name);
    if (figure == nullptr || entry == nullptr) return;
    // As a child of the entry point the figure moves along with it. The pose is set after the
    // change of parent, so the figure starts exactly on the point.
    figure->SetParent(entry);
    figure->GetTransform().SetPositionAndRotation(entry->GetTransform().Position(), entry->GetTransform().Rotation());
    figure->SetActive(true);
    SetIsEnter(*figure, true);
}

void Varn_CarEnExit::MoveFigureToDriverSeat(WorldRig& world, int car, int form) {
    SceneObject* figure = Figure(form);
    SceneObject* model = ListObject(world.CarModel, car, "CarModel", keys::Car.name);
    if (figure == nullptr || model == nullptr) return;
    SceneObject* seat = DriverSeatOf(world, car, *model);
    if (seat == nullptr) return;
    // Only the pose changes: the figure stays a child of the entry point until PutHeroBack()
    // detaches it.
    figure->GetTransform().SetPositionAndRotation(seat->GetTransform().Position(), seat->GetTransform().Rotation());
}

// The seat sequence of car c names its driver's seat; the car's seventh child stands in for it.
SceneObject* Varn_CarEnExit::DriverSeatOf(WorldRig& world, int car, SceneObject& model) {
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // number. An index past the end is no error here: with 3 entries, car 3 counts as not listed
    // and the seat is taken from the model's children.
    const bool listed = car >= 0 && static_cast<std::size_t>(car) < world.CarEnterModel.size();
    SceneObject* seatObject = listed ? world.CarEnterModel[static_cast<std::size_t>(car)].Get() : nullptr;
    const Varn_CarEnExit* sequence = seatObject != nullptr ? seatObject->GetComponent<Varn_CarEnExit>() : nullptr;
    if (sequence != nullptr && sequence->DriverSeat.Get() != nullptr) return sequence->DriverSeat.Get();
    return model.Child(kDriverSeatChild);
}

void Varn_CarEnExit::HandOverToPlayer(WorldRig& world, int car) {
    SceneObject* model = ListObject(world.CarModel, car, "CarModel", keys::Car.name);
    // The component was switched off by EnterSequence(), so it must come back on even though the
    // hand-over fails.
    if (model == nullptr) {
        SetEnabled(true);
        return;
    }
    world.AudioPlay(8);
    DisableAnimator(*model);
    EnableDoorCollider(world, car);

    SetActiveIfThere(world.CarControl.Get(), true);
    // All entries go off first, then at most the current car's comes on. During a mission none is
    // shown.
    HideAll(world.CarShoot);
    // Shooting from the car is offered only outside missions.
    if (!Varn_MissionHandler::genericlevel) {
        SetActiveIfThere(ListObject(world.CarShoot, car, "CarShoot", keys::Car.name), true);
    }
    // The nitro and the brake assist act on whatever this reference names, so without this line
    // they would still work on the previous car.
    if (Varn_BrakeFuncationality* brake = Varn_BrakeFuncationality::ins.Get()) brake->Car = model->Self();
    if (CarController* controller = model->GetComponent<CarController>()) {
        controller->SetEnabled(true);
        controller->engineRunning = true;
    }
    // The driving camera comes on before the entry camera goes off, so there is no moment with
    // both switched off.
    SetActiveIfThere(world.CarCamera.Get(), true);
    SetActiveIfThere(world.EnterCamera.Get(), false);
    WorldRig::PointIndicatorAt(world.CarCamerachild.Get());

    SetEnabled(true);
    // StartClimbOut() makes the body kinematic to hold the car still; it must be dynamic again
    // before physics can drive it.
    SetKinematic(*model, false);
    CarOff();
}

void Varn_CarEnExit::CarOff() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    const int car = SavedCar();
    // Only the catalogue's cars: a special car beyond them keeps its state.
    const int count = std::min(kCatalogueCars, static_cast<int>(world->CarModel.size()));
    // With 8 models and car 2 saved, this switches off 0, 1, 3, 4 and 5 and leaves 6 and 7 alone.
    // With 4 models it stops at index 3. If car 7 is the saved one, all six catalogue cars go off.
    for (int i = 0; i < count; ++i) {
        if (i != car) SetActiveIfThere(world->CarModel[static_cast<std::size_t>(i)].Get(), false);
    }
}

// ---- exit ----

Sequence Varn_CarEnExit::ExitSequence() {
    if (!SavedIndicesFit()) co_return;
    if (WorldRig* world = WorldRig::Current()) StartClimbOut(*world, SavedCar(), WorldRig::HeroForm());
    co_await WaitSeconds(kClimbOutSeconds);
    if (WorldRig* world = WorldRig::Current()) PutHeroBack(*world, SavedCar(), WorldRig::HeroForm());
    // The flag is read after the climb-out, not when the exit begins: a mission that ends within
    // those 5.5 seconds is not failed by leaving the car.
    if (Varn_MissionHandler::genericlevel) {
        Log::Info(std::string("genericlevel;----") + BoolText(Varn_MissionHandler::genericlevel));
        if (WorldRig* world = WorldRig::Current()) SetActiveIfThere(world->failUI.Get(), true);
        co_await WaitSeconds(kMissionFailedSeconds);
        if (WorldRig* world = WorldRig::Current()) {
            SetActiveIfThere(world->failUI.Get(), false);
            // The mission is left only after the fail screen has been shown for its 4 seconds and
            // hidden again.
            world->LeaveMission();
        }
    }
    if (WorldRig* world = WorldRig::Current()) {
        // PutHeroBack() has already given the copy its pose. It appears only now, which in a
        // failed mission is after the fail screen.
        SetActiveIfThere(ListObject(world->DummyCarModel, SavedCar(), "DummyCarModel", keys::Car.name), true);
    }
    // The copy and the driven car are both on during this wait, so the street is not empty in
    // between.
    co_await WaitSeconds(kParkedCopyWait);
    if (WorldRig* world = WorldRig::Current()) {
        SetActiveIfThere(ListObject(world->CarModel, SavedCar(), "CarModel", keys::Car.name), false);
    }
    // Switching the driven car off usually switches this seat off with it, so the enter
    // button is hidden by a delayed call, which runs all the same.
    Invoke("off", kHideEnterButtonDelay);
}

void Varn_CarEnExit::StartClimbOut(WorldRig& world, int car, int form) {
    SceneObject* figure = Figure(form);
    SceneObject* model = ListObject(world.CarModel, car, "CarModel", keys::Car.name);
    if (figure == nullptr || model == nullptr) return;
    if (AudioSource* sound = figure->GetComponent<AudioSource>()) sound->Play();
    // A kinematic body and zero speed keep the car in place while the figure climbs out of it.
    // PutHeroBack() undoes the first of these.
    SetKinematic(*model, true);
    if (CarController* controller = model->GetComponent<CarController>()) controller->SetSpeed(0.0f);
    SetActiveIfThere(world.CarControl.Get(), false);
    SetIsEnter(*figure, false);
}

void Varn_CarEnExit::PutHeroBack(WorldRig& world, int car, int form) {
    SceneObject* figure = Figure(form);
    SceneObject* model = ListObject(world.CarModel, car, "CarModel", keys::Car.name);
    SceneObject* hero = ListObject(world.HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = ListObject(world.HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    // All four lookups come before the first change, so a missing object leaves this step undone
    // as a whole and does not hide the figure without bringing back a hero.
    if (figure == nullptr || model == nullptr || hero == nullptr || rig == nullptr) return;

    figure->SetParent(nullptr);
    figure->SetActive(false);
    // The hero takes over the figure's position but keeps his own rotation. He is moved before he
    // is shown and before ReanchorTraffic() receives him, so neither works from his old place.
    hero->GetTransform().SetPosition(figure->GetTransform().Position());
    hero->SetActive(true);
    world.ReanchorTraffic(*hero);

    // The hero's camera rig comes on before the driving camera goes off, the same order as in
    // HandOverToPlayer().
    rig->SetActive(true);
    WorldRig::PointIndicatorAt(world.HeroView(*rig));
    SetActiveIfThere(world.CarCamera.Get(), false);

    if (SceneObject* parked = ListObject(world.DummyCarModel, car, "DummyCarModel", keys::Car.name)) {
        const Transform& driven = model->GetTransform();
        // The offset ignores the car's heading: a car stopped at (10, 0, 5) has its copy at (13,
        // 0, 5) whichever way it faces, and only the rotation is copied unchanged.
        parked->GetTransform().SetPositionAndRotation(driven.Position() + Vec3{kParkedCopyOffsetX, 0.0f, 0.0f},
                                                      driven.Rotation());
        // The driven car stays a moment longer, but the copy takes its place: it is no obstacle.
        world.StepAside(*parked, model);
    }
    SetKinematic(*model, false);
    DisableAnimator(*model);
    EnableDoorCollider(world, car);

    world.PhoneButtonBack();
    if (BoxCollider* box = Object().GetComponent<BoxCollider>()) box->SetEnabled(true);
    // The delayed off() hides the same button once more, about 2 seconds after the sequence is
    // through.
    HideCarEnterButton(world, form);
    HideAll(world.CarShoot);
}

void Varn_CarEnExit::off() {
    if (WorldRig* world = WorldRig::Current()) HideCarEnterButton(*world, WorldRig::HeroForm());
}

void Varn_CarEnExit::HideCarEnterButton(WorldRig& world, int form) {
    SceneObject* hero = ListObject(world.HeroModel, form, "HeroModel", keys::MyPlayer.name);
    if (hero == nullptr) return;
    Varn_TrigerManager* triggers = hero->GetComponent<Varn_TrigerManager>();
    // The hero's own trigger component has priority; the shared instance is used only if he
    // carries none.
    if (triggers == nullptr) triggers = Varn_TrigerManager::instance.Get();
    if (triggers == nullptr) return;
    SetActiveIfThere(ListObject(triggers->CarEnter, form, "Varn_TrigerManager.CarEnter", keys::MyPlayer.name), false);
}

// ---- the thrown-out driver ----

Sequence Varn_CarEnExit::ThrowOutDriver() {
    // This sequence uses only the seat's own references, so it needs neither a world nor valid
    // saved indices. The figure appears after 1.5 seconds and is gone at 5.5.
    co_await WaitSeconds(kDriverThrownAfter);
    if (SceneObject* figure = driver.Get()) {
        figure->SetParent(&Object());
        // The seat's pose is applied after the change of parent, so the driver starts exactly at
        // the seat wherever the figure was kept before.
        figure->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
        figure->SetActive(true);
    }
    co_await WaitSeconds(kDriverShownFor);
    // The reference is resolved again because the figure may have gone during the 4 seconds.
    if (SceneObject* figure = driver.Get()) {
        figure->SetActive(false);
        figure->SetParent(nullptr);
    }
}

VARN_REGISTER(Varn_CarEnExit, Component) {
    type.Field("driver", &Varn_CarEnExit::driver);
    type.Field("player", &Varn_CarEnExit::player);
    type.Field("DriverSeat", &Varn_CarEnExit::DriverSeat);
    type.Operation("EnterSeat", &Varn_CarEnExit::EnterSeat);
    type.Operation("Exitseat", &Varn_CarEnExit::Exitseat);
    type.Operation("carsnatchdriver", &Varn_CarEnExit::carsnatchdriver);
    // ExitSequence() hands this name to Invoke() as a string, so the two must be changed together.
    type.Operation("off", &Varn_CarEnExit::off);
    type.Operation("CarOff", &Varn_CarEnExit::CarOff);
    type.Instance(&Varn_CarEnExit::ins);
}

}  // namespace varn
