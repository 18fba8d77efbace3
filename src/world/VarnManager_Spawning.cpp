/*
 * Handles the requests that put a vehicle, the hero or the dog somewhere in the world. A vehicle
 * request turns its argument, a plain index or a dial code, into an index, checks it, stores it
 * under the vehicle's key, then moves and activates the object. Dummy cars, bikes, aircraft and
 * the parked cycle then get a short time under physics, until a timed call freezes them by looking
 * the object up again. Venue requests move only the hero's body. The flag isInstantiatehave links
 * a request to the phone step that ends it.
 */
#include <iterator>

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/flight/HelicopterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "world/VarnManager.h"
#include "world/VarnManager_Internal.h"
#include "world/VehicleSpot.h"

namespace varn {

using namespace world_steps;

namespace {
constexpr const char* kSpawnPointObject = "PCamera";
// Seconds from the spawn to the matching Rigid call, which makes the vehicle kinematic. Until then
// physics can drop it onto the ground.
constexpr float kCarSettleSeconds = 1.0f;
constexpr float kBikeSettleSeconds = 2.5f;
constexpr float kHeliSettleSeconds = 1.0f;
constexpr float kJetSettleSeconds = 2.5f;
constexpr float kCycleSettleSeconds = 2.5f;

// Dial codes: 111 gives car 0, 222..666 cars 1..5.
constexpr int kCarCodes[] = {111, 222, 333, 444, 555, 666};
constexpr int kBike0Code = 121;
constexpr int kBike1Code = 212;
constexpr int kHeli0Code = 1122;
constexpr int kHeli1Code = 1133;
constexpr int kJetCode = 420;
constexpr int kCycleCode = 789;
// Spawning and freezing both use this fixed entry of Cycledummy, so they meet the same object
// whatever index keys::Cycle holds.
constexpr int kParkedCycle = 0;

// The car index of a dial code, or -1 when the number is not a car code.
int CarOfCode(int code) {
    // The position in the table is the car index, so the order of the codes matters: 333 is found
    // at position 2 and gives car 2.
    for (int car = 0; car < static_cast<int>(std::size(kCarCodes)); ++car) {
        if (kCarCodes[car] == code) return car;
    }
    return -1;
}

// The car a spawn argument stands for: the car of a dial code, else the number itself.
int CarOfArgument(int carno) {
    // 444 gives 3, and so does a plain 3. An unknown number such as 777 comes back unchanged and
    // is left to the caller's IndexFits check.
    const int coded = CarOfCode(carno);
    return coded >= 0 ? coded : carno;
}

// Opens the rewarded-ad gate of a car called by its dial code (car 0 has none).
void ClearCarGateOfCode(int carno) {
    const int coded = CarOfCode(carno);
    // The raw argument decides: 333 writes 0 to the gate of car 2, while a plain 2 matches no code
    // and leaves that gate as it was.
    if (coded >= 1) keys::Write(keys::CarAdGateKey(coded), 0);
}

// The jet is tested with this too. An aircraft without a HelicopterController counts as not flown,
// so it may be moved.
bool IsFlown(SceneObject& aircraft) {
    auto* controller = aircraft.GetComponent<HelicopterController>();
    return controller != nullptr && controller->Enabled();
}
}  // namespace

// ---- shared steps ---------------------------------------------------------------------------

// The spawn point is the first child of "PCamera", looked up afresh at every call because the
// hero's camera rig that carries it changes with the form.
static bool MoveToSpawnPoint(SceneObject& vehicle) {
    SceneObject* holder = Engine::Current().Find(kSpawnPointObject);
    SceneObject* point = holder != nullptr ? holder->Child(0) : nullptr;
    // The callers ignore this result: without a spawn point the vehicle keeps its position and is
    // still activated there.
    if (point == nullptr) return false;
    vehicle.GetTransform().SetPosition(point->GetTransform().Position());
    return true;
}

// StepAside comes last so that it starts from the final position and rotation. Without a
// TraficTags object the vehicle keeps the rotation it had.
void VarnManager::PlaceAtSpawnPoint(SceneObject& vehicle) {
    MoveToSpawnPoint(vehicle);
    if (SceneObject* anchor = TraficTags.Get()) vehicle.GetTransform().SetRotation(anchor->GetTransform().Rotation());
    VehicleSpot::StepAside(vehicle);
}

// The flag works once: after UpperPanelInstantiate(true) the next call here skips MobileOn, and
// the reset lets the one after it run again. Methods that call MobileOn directly neither read nor
// clear the flag.
void VarnManager::EndSpawnPhoneToggle() {
    if (!isInstantiatehave) MobileOn();
    isInstantiatehave = false;
}

// ---- vehicles -------------------------------------------------------------------------------
// A number that picks no vehicle (a mistyped dial code) is refused before anything is stored, so
// the store never holds an index that every later look-up would trip over.

void VarnManager::CarInstantiate(int carno) {
    const int car = CarOfArgument(carno);
    SceneObject* parked = ListObject(DummyCarModel, car, "DummyCarModel", keys::Car.name);
    // A null object alone does not end the call. An index outside the list returns here, but an
    // empty slot inside it still has its index stored and skips only the placing.
    if (!IndexFits(DummyCarModel.size(), car)) return;
    keys::Write(keys::Car, car);
    // Takes carno, not car, because only a dialled code may open the gate and the resolved index
    // no longer tells the two apart.
    ClearCarGateOfCode(carno);
    if (parked != nullptr) {
        PlaceAtSpawnPoint(*parked);
        parked->SetActive(true);
    }
    MobileOn();
}

// Works on the same list as CarInstantiate but keeps its choice under keys::DummyCar, and lets the
// car settle before it is frozen.
void VarnManager::DummyInstantiate(int carno) {
    const int car = CarOfArgument(carno);
    SceneObject* parked = ListObject(DummyCarModel, car, "DummyCarModel", keys::DummyCar.name);
    if (!IndexFits(DummyCarModel.size(), car)) return;
    // Must be stored before the timer fires, since CarRigid finds its car through this key.
    keys::Write(keys::DummyCar, car);
    ClearCarGateOfCode(carno);
    if (parked != nullptr) {
        // An earlier CarRigid may have left this car kinematic, and it could not settle at the new
        // place in that state.
        SetKinematic(parked, false);
        PlaceAtSpawnPoint(*parked);
        parked->SetActive(true);
    }
    Invoke("CarRigid", kCarSettleSeconds);
    EndSpawnPhoneToggle();
}

void VarnManager::BikeInstantiate(int bikeno) {
    int bike = bikeno;
    // The codes become indices: 121 gives bike 0 and 212 gives bike 1. Any other number is taken
    // as the index itself.
    if (bikeno == kBike0Code) bike = 0;
    if (bikeno == kBike1Code) bike = 1;
    SceneObject* parked = ListObject(BikeModel, bike, "BikeModel", keys::Bike.name);
    if (!IndexFits(BikeModel.size(), bike)) return;
    keys::Write(keys::Bike, bike);
    if (bikeno == kBike0Code || bikeno == kBike1Code) keys::Write(keys::BikeAdGateKey(bike), 0);
    if (parked != nullptr) {
        // Kinematic during the move and the activation, so forces do not act on a half-placed
        // bike. It is released below, once it stands in its final pose.
        SetKinematic(parked, true);
        PlaceAtSpawnPoint(*parked);
        parked->SetActive(true);
        SetKinematic(parked, false);
    }
    EndSpawnPhoneToggle();
    Invoke("BikeRigid", kBikeSettleSeconds);
}

void VarnManager::HeliInstantiate(int helino) {
    int heli = helino;
    if (helino == kHeli0Code) heli = 0;
    if (helino == kHeli1Code) heli = 1;
    SceneObject* aircraft = ListObject(HeliModel, heli, "HeliModel", keys::Heli.name);
    if (!IndexFits(HeliModel.size(), heli)) return;
    keys::Write(keys::Heli, heli);
    // Both helicopter codes write the same key, whereas bikes have one gate for each index.
    if (helino == kHeli0Code || helino == kHeli1Code) keys::Write(keys::Helireward, 0);
    // A helicopter in flight is not pulled back to the spawn point, nor is its freeze scheduled.
    // The index is stored and the phone step runs all the same.
    if (aircraft != nullptr && !IsFlown(*aircraft)) {
        SetKinematic(aircraft, true);
        MoveToSpawnPoint(*aircraft);
        // Set level with zero heading instead of copying the TraficTags rotation, which is why
        // PlaceAtSpawnPoint is not used here.
        aircraft->GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 0.0f));
        VehicleSpot::StepAside(*aircraft);
        aircraft->SetActive(true);
        SetKinematic(aircraft, false);
        Invoke("HeliRigid", kHeliSettleSeconds);
    }
    EndSpawnPhoneToggle();
}

void VarnManager::JetInstantiate(int jetno) {
    SceneObject* facing = SavedEntry(Spawnpos, keys::MyPlayer, "Spawnpos");
    // An empty slot for a valid hero form is accepted, and the jet then keeps its own rotation.
    // Only a form outside the list ends the call, before anything is stored.
    if (facing == nullptr && !IndexFits(Spawnpos.size(), HeroForm())) return;
    // There is a single JetModel, so the number selects no object here; 420 is stored as 0.
    keys::Write(keys::Jet, jetno == kJetCode ? 0 : jetno);
    if (jetno == kJetCode) keys::Write(keys::Jetreward, 0);
    SetActive(NamedOrFirstChild(JetMarker, JetModel), false);
    SceneObject* jet = JetModel.Get();
    if (jet != nullptr && !IsFlown(*jet)) {
        SetKinematic(jet, true);
        MoveToSpawnPoint(*jet);
        if (facing != nullptr) jet->GetTransform().SetRotation(facing->GetTransform().Rotation());
        VehicleSpot::StepAside(*jet);
        jet->SetActive(true);
        SetKinematic(jet, false);
        Invoke("JetRigid", kJetSettleSeconds);
    }
    PlayAnimatorState(Mobile, "Phoneoff");
    EndSpawnPhoneToggle();
}

void VarnManager::CycleInstantiate(int cycleno) {
    const int cycle = cycleno == kCycleCode ? 0 : cycleno;
    SceneObject* facing = SavedEntry(Spawnpos, keys::MyPlayer, "Spawnpos");
    if (facing == nullptr && !IndexFits(Spawnpos.size(), HeroForm())) return;
    // Both slots must exist before the index is stored. A slot may still refer to no object, so
    // the results of Get are tested again below.
    const ObjectRef* ridden = ListEntry(CycleModel, cycle, "CycleModel", keys::Cycle.name);
    const ObjectRef* parked = ListEntry(Cycledummy, kParkedCycle, "Cycledummy");
    if (ridden == nullptr || parked == nullptr) return;
    keys::Write(keys::Cycle, cycle);
    if (cycleno == kCycleCode) keys::Write(keys::CycleReward, 1);
    SceneObject* rider = ridden->Get();
    SceneObject* dummy = parked->Get();
    // While the chosen cycle is active the parked one stays where it is. A missing ridden object
    // counts as inactive, so the parked one can still be placed.
    if ((rider == nullptr || !rider->ActiveSelf()) && dummy != nullptr) {
        SetKinematic(dummy, true);
        MoveToSpawnPoint(*dummy);
        if (facing != nullptr) dummy->GetTransform().SetRotation(facing->GetTransform().Rotation());
        VehicleSpot::StepAside(*dummy);
        dummy->SetActive(true);
        PlayAnimatorState(Mobile, "Phoneoff");
        SetKinematic(dummy, false);
        Invoke("CycleRigid", kCycleSettleSeconds);
    }
    MobileOn();
}

// ---- settling: each freezes its vehicle and drops every pending timed call of the manager ----

void VarnManager::CarRigid() {
    // The car is looked up by the saved index when the timer fires; no pointer is carried over
    // from the spawn.
    SetKinematic(SavedEntry(DummyCarModel, keys::DummyCar, "DummyCarModel"), true);
    CancelInvoke();
}

void VarnManager::BikeRigid() {
    SetKinematic(SavedEntry(BikeModel, keys::Bike, "BikeModel"), true);
    CancelInvoke();
}

void VarnManager::HeliRigid() {
    // These two objects go off together with the freeze, one second after the spawn, and not in
    // HeliInstantiate.
    SetActive(HeliControl, false);
    SetActive(HeliControlbtn, false);
    SetKinematic(SavedEntry(HeliModel, keys::Heli, "HeliModel"), true);
    CancelInvoke();
}

void VarnManager::JetRigid() {
    SetKinematic(JetModel.Get(), true);
    CancelInvoke();
}

void VarnManager::CycleRigid() {
    SetKinematic(ListObject(Cycledummy, kParkedCycle, "Cycledummy"), true);
    CancelInvoke();
}

// ---- venues and the dog ---------------------------------------------------------------------

void VarnManager::TrainInstantiate() {
    SceneObject* body = SavedEntry(HeroModel, keys::MyPlayer, "HeroModel");
    SceneObject* rig = SavedEntry(HeroCamera, keys::MyPlayer, "HeroCamera");
    // Body and rig move together or not at all. Returning here also leaves isInstantiatehave set
    // for a later request.
    if (body == nullptr || rig == nullptr) return;
    if (SceneObject* station = TrainExitPos.Get()) {
        MoveToPose(*body, *station);
        MoveToPose(*rig, *station);
    }
    EndSpawnPhoneToggle();
}

namespace {
// Shared by the four venue methods. An empty venue leaves the hero in place but still calls
// MobileOn; a missing body skips both. Unlike TrainInstantiate, it does not move the camera rig.
void MoveHeroToVenue(VarnManager& world, const ObjectRef& venue) {
    SceneObject* body = SavedEntry(world.HeroModel, keys::MyPlayer, "HeroModel");
    if (body == nullptr) return;
    if (SceneObject* pose = venue.Get()) MoveToPose(*body, *pose);
    world.MobileOn();
}
}  // namespace

void VarnManager::PoolInstantiate() {
    MoveHeroToVenue(*this, PoolPos);
}
void VarnManager::HomeInstantiate() {
    MoveHeroToVenue(*this, homePos);
}
void VarnManager::GymInstantiate() {
    MoveHeroToVenue(*this, GymPos);
}
void VarnManager::ShowRoomInstantiate() {
    MoveHeroToVenue(*this, ShowRoomPos);
}

void VarnManager::FightingInstantiate() {
    MobileOn();
}

void VarnManager::DogInstaniate() {
    SceneObject* dog = Dog.Get();
    if (dog != nullptr) {
        // Without a pose the dog is shown where it already stands.
        if (SceneObject* pose = DogPos.Get()) MoveToPose(*dog, *pose);
        dog->SetActive(true);
    }
    MobileOn();
}

void VarnManager::offdog() {
    SetActive(Dog, false);
}

// Call this before the spawn it is meant for: the value is used up by the next
// EndSpawnPhoneToggle.
void VarnManager::UpperPanelInstantiate(bool isInstantiate) {
    isInstantiatehave = isInstantiate;
}

void VarnManager::CarCameraAssign() {
    // Uses CarModel with keys::Car, the index CarInstantiate stores, and not the parked
    // DummyCarModel object.
    SceneObject* car = SavedEntry(CarModel, keys::Car, "CarModel");
    SceneObject* cameraObject = CarCamera.Get();
    if (car == nullptr || cameraObject == nullptr) return;
    auto* camera = cameraObject->GetComponentInChildren<CarChaseCamera>(true);
    if (camera == nullptr) return;
    camera->SetTarget(Ref<CarController>(car->GetComponent<CarController>()));
}

void VarnManager::RegisterSpawning(TypeBuilder<VarnManager>& type) {
    type.Field("isInstantiatehave", &VarnManager::isInstantiatehave);
    type.Field("PoolPos", &VarnManager::PoolPos);
    type.Field("homePos", &VarnManager::homePos);
    type.Field("GymPos", &VarnManager::GymPos);
    type.Field("ShowRoomPos", &VarnManager::ShowRoomPos);
    type.Field("SleepPos", &VarnManager::SleepPos);
    type.Field("SitPos", &VarnManager::SitPos);
    type.Field("ShowerPos", &VarnManager::ShowerPos);
    type.Field("ShoweroffPos", &VarnManager::ShoweroffPos);
    type.Field("pissingPos", &VarnManager::pissingPos);
    type.Field("Dog", &VarnManager::Dog);
    type.Field("DogPos", &VarnManager::DogPos);

    type.Operation("CarInstantiate", &VarnManager::CarInstantiate);
    type.Operation("DummyInstantiate", &VarnManager::DummyInstantiate);
    type.Operation("BikeInstantiate", &VarnManager::BikeInstantiate);
    type.Operation("HeliInstantiate", &VarnManager::HeliInstantiate);
    type.Operation("JetInstantiate", &VarnManager::JetInstantiate);
    type.Operation("CycleInstantiate", &VarnManager::CycleInstantiate);
    type.Operation("TrainInstantiate", &VarnManager::TrainInstantiate);
    type.Operation("PoolInstantiate", &VarnManager::PoolInstantiate);
    type.Operation("HomeInstantiate", &VarnManager::HomeInstantiate);
    type.Operation("GymInstantiate", &VarnManager::GymInstantiate);
    type.Operation("ShowRoomInstantiate", &VarnManager::ShowRoomInstantiate);
    type.Operation("FightingInstantiate", &VarnManager::FightingInstantiate);
    type.Operation("DogInstaniate", &VarnManager::DogInstaniate);
    type.Operation("offdog", &VarnManager::offdog);
    type.Operation("UpperPanelInstantiate", &VarnManager::UpperPanelInstantiate);
    type.Operation("CarCameraAssign", &VarnManager::CarCameraAssign);
    // These names are also the strings given to Invoke above, so renaming one means changing both
    // places.
    type.Operation("CarRigid", &VarnManager::CarRigid);
    type.Operation("BikeRigid", &VarnManager::BikeRigid);
    type.Operation("HeliRigid", &VarnManager::HeliRigid);
    type.Operation("JetRigid", &VarnManager::JetRigid);
    type.Operation("CycleRigid", &VarnManager::CycleRigid);
}

}  // namespace varn
