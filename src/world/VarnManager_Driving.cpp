/*
 * Moves the hero into and out of cars and bikes, requests a rewarded ad before some of those
 * rides, frees stuck vehicles and starts the way out of a mission. The saved car, bike and hero
 * form are indexes into parallel scene lists, so the ride methods look up their entries first and
 * return before changing anything when an index does not fit. Both ways into a car end in
 * EnterCarSteps, which hands over to the seat component, while a bike is mounted by a delayed
 * bikeorignal and left through BikeExit. Parked and driven vehicles are separate objects, so a
 * ride swaps which one is active.
 */
#include <charconv>
#include <string>

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"
#include "world/VarnManager_Internal.h"
#include "world/VehicleSpot.h"

namespace varn {

using namespace world_steps;

namespace {
// Purposes that RequestRewardedAd hands to Varn_GiftSet; both bikes share one value, and so do all
// gated cars.
constexpr int kCarRewardPurpose = 1;
constexpr int kBikeRewardPurpose = 15;
constexpr int kDoorSoundClip = 6;
// Cars 1 to 5 each have an ad gate key that CheckCarAds reads; car 0 lies outside the range and is
// entered without an ad request.
constexpr int kFirstGatedCar = 1;
constexpr int kLastGatedCar = 5;
constexpr int kSpeedMission = 9;
constexpr int kSeatChild = 7;  // where the seat sat before the scene listed it in CarEnterModel
constexpr float kMountDelaySeconds = 0.2f;
constexpr float kBikeFreezeSeconds = 2.0f;
constexpr float kMissionCleanUpSeconds = 2.0f;
// Both offsets are added to a position as they stand, so they do not turn with the vehicle's
// heading.
const Vec3 kResetOffset{-5.0f, 2.0f, 0.0f};
const Vec3 kParkedBikeOffset{0.0f, 0.0f, 5.0f};

// The car a traffic car stands for, by the name of its first child.
struct TrafficName {
    const char* name;
    int car;
};
// The names are compared whole and exactly, so their spelling has to match the scene's labels; an
// entry that differs by one letter sends that car to the fallback.
constexpr TrafficName kTrafficNames[] = {
    {"0_Vintage", 0}, {"1_Bugatti", 1}, {"2_Pagani", 2}, {"3_Mustang", 3}, {"4_Limounsne", 4}, {"5_Mercedes", 5},
};

// A first child named "3_Mustang" gives 3. A traffic car without children, or with an unknown
// label, gives the fallback, for which CarSnatchfn passes the saved car.
int CarOfTrafficCar(const SceneObject& traffic, int fallback) {
    const SceneObject* label = traffic.Child(0);
    if (label == nullptr) return fallback;
    for (const TrafficName& entry : kTrafficNames) {
        if (label->Name() == entry.name) return entry.car;
    }
    return fallback;
}

void SetDoorCollider(SceneObject* door, bool enabled) {
    SetComponentEnabled<SphereCollider>(door, enabled);
}

void OpenCarDoorAnimation(SceneObject* car, bool open) {
    if (car == nullptr) return;
    auto* animator = car->GetComponent<Animator>();
    if (animator == nullptr) return;
    // Enabled before the parameter is set, so that the door also reacts on a car whose animator
    // was switched off.
    animator->SetEnabled(true);
    animator->SetBool("dooropen", open);
}

void RepairDoor(SceneObject* door) {
    if (door == nullptr) return;
    if (auto* system = door->GetComponent<Varn_CarDoorSystem>()) system->repair();
}

// The reset lifts the vehicle out of where it is stuck and puts it back on its wheels: upright
// with its heading kept, stopped, stepped aside when the lifted spot is taken.
void LiftOut(SceneObject* object, const Vec3& offset) {
    if (object == nullptr) return;
    Transform& transform = object->GetTransform();
    // With kResetOffset a vehicle at (10, 1, 4) goes to (5, 3, 4).
    transform.SetPosition(transform.Position() + offset);
    // Only the turn about the vertical axis survives; pitch and roll become 0, which sets an
    // overturned vehicle upright.
    transform.SetRotation(Quat::Euler(0.0f, transform.Rotation().EulerAngles().y, 0.0f));
    // Left-over speed would carry the vehicle away from its new spot. A kinematic body is not
    // driven by its velocities, so it is left alone.
    if (auto* body = object->GetComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
        body->velocity = Vec3::Zero();
        body->angularVelocity = Vec3::Zero();
    }
    // Comes last because it has to judge the spot the vehicle was just moved to.
    VehicleSpot::StepAside(*object);
}

// The whole text as a whole number, nothing else around it.
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped here: "+12" reads as
    // 12.
    if (begin != end && *begin == '+') ++begin;
    const auto [last, error] = std::from_chars(begin, end, out);
    // Requiring last == end turns down trailing text such as "12 km", where from_chars itself
    // would succeed with 12. Empty text and numbers too large for an int fail as well.
    return error == std::errc() && last == end && begin != end;
}
}  // namespace

// ---- steps shared with the rides ------------------------------------------------------------

void VarnManager::StowPhone() {
    PlayAnimatorState(Mobile, "Phoneoff");
    // True means the phone is down, so the next MobileOn raises it instead of lowering it.
    mblon = true;
    if (SceneObject* button = MobileBtn.Get()) {
        if (auto* image = button->GetComponent<Image>()) image->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        button->SetActive(false);
    }
}

// Undoes the hiding done by StowPhone and BikeSelect. The child is switched on separately because
// RaisePhone hides it on its own, and an active parent does not bring back a child that was
// switched off itself.
void VarnManager::PhoneButtonBack() {
    SetActive(MobileBtn, true);
    SetActive(NamedOrFirstChild(MobileBtnChild, MobileBtn), true);
}

// The purpose is recorded before the loading panel appears. The method does not wait for an ad or
// report a result, so callers carry on at once.
void VarnManager::RequestRewardedAd(int purpose) {
    if (Varn_GiftSet* gifts = Varn_GiftSet::ins.Get()) gifts->RewardPrefSet(purpose);
    SetActive(RewardedLoading, true);
}

void VarnManager::HeroOff(SceneObject& body, SceneObject& rig) {
    rig.SetActive(false);
    body.SetActive(false);
}

// The rig is active before the indicator is pointed at its view, and the body follows last.
// BikeExit places the body before calling this, so the hero appears where the bike stood.
void VarnManager::HeroOn(SceneObject& body, SceneObject& rig) {
    rig.SetActive(true);
    PointIndicatorAt(HeroView(rig));
    body.SetActive(true);
}

// ---- cars -----------------------------------------------------------------------------------

struct VarnManager::CarParts {
    SceneObject* car = nullptr;
    SceneObject* parked = nullptr;
    SceneObject* body = nullptr;
    SceneObject* rig = nullptr;
    SceneObject* entryCameraPose = nullptr;
    SceneObject* leftDoor = nullptr;
    SceneObject* seat = nullptr;
};

// The car index selects from five lists and the hero form from two. Every pick runs before the
// verdict, so one call checks all seven. A false result means at least one index lay outside its
// list and the parts must not be used.
bool VarnManager::ResolveCarParts(int car, int form, CarParts& parts) const {
    EntryPicker pick;
    parts.car = pick.Pick(CarModel, car, "CarModel", keys::Car.name);
    parts.parked = pick.Pick(DummyCarModel, car, "DummyCarModel", keys::Car.name);
    parts.entryCameraPose = pick.Pick(EnterCamPos, car, "EnterCamPos", keys::Car.name);
    parts.leftDoor = pick.Pick(LeftDoorModel, car, "LeftDoorModel", keys::Car.name);
    parts.seat = pick.Pick(CarEnterModel, car, "CarEnterModel", keys::Car.name);
    parts.body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    parts.rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    return pick.AllFit();
}

void VarnManager::CheckCarAds() {
    const int car = keys::Read(keys::Car);
    // The car is entered whether or not an ad was requested; a gate key of 0 only adds the
    // request. Car 3 with a gate of 0 asks for an ad and then enters, while car 3 with a gate of 1
    // just enters.
    if (car >= kFirstGatedCar && car <= kLastGatedCar && keys::Read(keys::CarAdGateKey(car)) == 0) {
        RequestRewardedAd(kCarRewardPurpose);
    }
    EnterCarFuncation();
    LogAnalytics("RewardCar_" + std::to_string(keys::Read(keys::Car)));
}

// Enters the car standing parked in the scene. The drivable car takes over the parked one's pose
// before it is shown and the parked one is hidden, so the two are swapped on the same spot.
void VarnManager::EnterCarFuncation() {
    CarParts parts;
    if (!ResolveCarParts(keys::Read(keys::Car), HeroForm(), parts)) return;
    if (parts.car != nullptr && parts.parked != nullptr) MoveToPose(*parts.car, *parts.parked);
    SetActive(parts.car, true);
    SetActive(parts.parked, false);
    EnterCarSteps(parts);
}

// Takes over a traffic car: the drivable car of the same kind is put in its place and the traffic
// car is hidden. Nothing happens when carname is empty or an index does not fit.
void VarnManager::CarSnatchfn() {
    SceneObject* traffic = carname.Get();
    if (traffic == nullptr) return;
    const int car = CarOfTrafficCar(*traffic, keys::Read(keys::Car));
    CarParts parts;
    if (!ResolveCarParts(car, HeroForm(), parts)) return;
    // Written only after the parts were found, so a failed lookup keeps the old saved car. It must
    // also come before EnterSnatchFunction, which reads the key again to find the same car.
    keys::Write(keys::Car, car);
    if (parts.car != nullptr) {
        // The pose is copied while the drivable car is still hidden, so it appears directly where
        // the traffic car stands.
        MoveToPose(*parts.car, *traffic);
        parts.car->SetActive(true);
    }
    traffic->SetActive(false);
    if (Varn_CarEnExit* seat = Varn_CarEnExit::ins.Get()) seat->carsnatchdriver();
    EnterSnatchFunction();
}

// Unlike EnterCarFuncation, this neither moves nor shows the car; CarSnatchfn has done both by
// now.
void VarnManager::EnterSnatchFunction() {
    CarParts parts;
    if (!ResolveCarParts(keys::Read(keys::Car), HeroForm(), parts)) return;
    EnterCarSteps(parts);
}

// From the hero stepping out of its body to the seat sequence; the car already stands where it
// is entered.
void VarnManager::EnterCarSteps(const CarParts& parts) {
    SetActive(parts.body, false);
    SetActive(parts.rig, false);
    CarCameraAssign();
    if (SceneObject* camera = EnterCamera.Get()) {
        // Posed before it is switched on, so the entry view does not start from wherever the
        // camera was last used. Without a pose object the camera keeps its old place.
        if (parts.entryCameraPose != nullptr) MoveToPose(*camera, *parts.entryCameraPose);
        camera->SetActive(true);
    }
    SetDoorCollider(parts.leftDoor, false);
    OpenCarDoorAnimation(parts.car, true);
    AudioPlay(kDoorSoundClip);
    StowPhone();
    // The car is now what the traffic is anchored to; BikeExit hands that role back to the hero's
    // body, and TransformHero to the new one.
    if (parts.car != nullptr) ReanchorTraffic(*parts.car);
    // Everything above has already happened, so a car without a seat object still gets its camera,
    // open door and sound, but no seat sequence.
    if (parts.seat == nullptr) return;
    if (auto* seat = parts.seat->GetComponent<Varn_CarEnExit>()) seat->EnterSeat();
}

// The object carrying car c's seat sequence: its CarEnterModel entry, or the car's eighth
// child in a scene that does not list it.
SceneObject* VarnManager::SeatOfCar(int car, SceneObject& driven) const {
    const bool listed = car >= 0 && static_cast<std::size_t>(car) < CarEnterModel.size();
    SceneObject* listedSeat = listed ? CarEnterModel[static_cast<std::size_t>(car)].Get() : nullptr;
    return listedSeat != nullptr ? listedSeat : driven.Child(kSeatChild);
}

// Stops the engine, plays the door closing and leaves the rest to the seat's Exitseat. The hero's
// body and rig are not switched on here.
void VarnManager::ExitCarFuncation() {
    EntryPicker pick;
    const int car = keys::Read(keys::Car);
    SceneObject* driven = pick.Pick(CarModel, car, "CarModel", keys::Car.name);
    SceneObject* leftDoor = pick.Pick(LeftDoorModel, car, "LeftDoorModel", keys::Car.name);
    if (!pick.AllFit() || driven == nullptr) return;
    if (auto* controller = driven->GetComponent<CarController>()) controller->engineRunning = false;
    SetDoorCollider(leftDoor, false);
    OpenCarDoorAnimation(driven, false);
    // Looked up apart from the picker because a missing CarEnterModel entry is no reason to refuse
    // here: the car's child at index 7 stands in for it.
    SceneObject* seatObject = SeatOfCar(car, *driven);
    if (seatObject == nullptr) return;
    if (auto* seat = seatObject->GetComponent<Varn_CarEnExit>()) seat->Exitseat();
}

void VarnManager::resetcar() {
    LiftOut(SavedEntry(CarModel, keys::Car, "CarModel"), kResetOffset);
}

// Both door entries must fit before either is repaired. A door that is missing, or has no door
// system, is skipped without holding back the other.
void VarnManager::DoorRepair() {
    EntryPicker pick;
    const int car = keys::Read(keys::Car);
    SceneObject* left = pick.Pick(LeftDoorModel, car, "LeftDoorModel", keys::Car.name);
    SceneObject* right = pick.Pick(RightDoorModel, car, "RightDoorModel", keys::Car.name);
    if (!pick.AllFit()) return;
    RepairDoor(left);
    RepairDoor(right);
}

// ---- bikes ----------------------------------------------------------------------------------

void VarnManager::CheckBikeAds() {
    // Bikes 0 and 1 end in BikeSelect on every branch; the gate value decides only whether an ad
    // is requested too. Any other saved bike mounts nothing.
    const int bike = keys::Read(keys::Bike);
    if (bike == 0) {
        if (keys::Read(keys::Bike0) != 0) {
            BikeSelect();
            Log::Info("Bike Ad else");
        } else {
            RequestRewardedAd(kBikeRewardPurpose);
            BikeSelect();
        }
    } else if (bike == 1) {
        if (keys::Read(keys::Bike1) != 0) {
            Log::Info("Bike Ad else 1");
        } else {
            Log::Info("Bike Ad 1");
            RequestRewardedAd(kBikeRewardPurpose);
        }
        BikeSelect();
    }
    LogAnalytics("RewardCar_" + std::to_string(keys::Read(keys::Car)));
}

// The same gate and mount as CheckBikeAds, with the gate key looked up by bike number and no
// analytics entry.
void VarnManager::RewardBike() {
    const int bike = keys::Read(keys::Bike);
    if (bike != 0 && bike != 1) return;
    if (keys::Read(keys::BikeAdGateKey(bike)) == 0) RequestRewardedAd(kBikeRewardPurpose);
    BikeSelect();
}

void VarnManager::BikeSelect() {
    SetActive(MobileBtn, false);
    // The mount runs later and reads the saved bike and form again at that moment, so it uses
    // whatever is stored then.
    Invoke("bikeorignal", kMountDelaySeconds);
}

// Swaps the parked bike for the ridden one and the hero's camera for the bike's. Should an index
// not fit, it returns with the hero still on foot.
void VarnManager::bikeorignal() {
    EntryPicker pick;
    const int bike = keys::Read(keys::Bike);
    const int form = HeroForm();
    SceneObject* parked = pick.Pick(BikeModel, bike, "BikeModel", keys::Bike.name);
    SceneObject* ridden = pick.Pick(BikeModelOrg, bike, "BikeModelOrg", keys::Bike.name);
    SceneObject* shoot = pick.Pick(BikeShoot, bike, "BikeShoot", keys::Bike.name);
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    if (!pick.AllFit()) return;
    SetActive(parked, false);
    SetActive(rig, false);
    SetActive(body, false);
    if (ridden != nullptr) {
        // The parked bike is already hidden, but its transform still holds the pose the ridden
        // bike has to start from.
        if (parked != nullptr) MoveToPose(*ridden, *parked);
        ridden->SetActive(true);
    }
    SetActive(BikeCamera, true);
    PointIndicatorAt(BikeCameraChild.Get());
    SetActive(BikeControl, true);
    // All bikes' entries go off first, so that only the one belonging to the current bike is left
    // on.
    SetAllActive(BikeShoot, false);
    SetActive(shoot, true);
    if (ridden != nullptr) ReanchorTraffic(*ridden);
    bikesitting = true;
}

// Runs every frame while riding: the wheels turn while the speed display shows more than 0.
void VarnManager::biketire() {
    Text* display = bikespeed.Get();
    if (display == nullptr) return;
    int speed = 0;
    // Text that cannot be read leaves the wheel animators as they were, rather than counting as a
    // speed of 0.
    if (!ParseWholeNumber(display->text, speed)) {
        Log::Error("VarnManager: the bike speed \"" + display->text + "\" in bikespeed is not a whole number");
        return;
    }
    const bool moving = speed > 0;
    const int bike = keys::Read(keys::Bike);
    if (bike != 0 && bike != 1) return;
    // BikeTire holds two entries per bike: bike 0 uses 0 and 1, bike 1 uses 2 and 3. A wheel
    // beyond the end of the list is passed over and the other is still set.
    for (int wheel = bike * 2; wheel < bike * 2 + 2; ++wheel) {
        if (!IndexFits(BikeTire.size(), wheel)) continue;
        SetComponentEnabled<Animator>(BikeTire[static_cast<std::size_t>(wheel)].Get(), moving);
    }
}

// Puts the hero on foot where the bike stands and brings the parked bike back beside it. The
// ridden bike, body and rig are required, since without them the hero could not be shown again;
// the parked bike is optional.
void VarnManager::BikeExit() {
    EntryPicker pick;
    const int bike = keys::Read(keys::Bike);
    const int form = HeroForm();
    SceneObject* ridden = pick.Pick(BikeModelOrg, bike, "BikeModelOrg", keys::Bike.name);
    SceneObject* parked = pick.Pick(BikeModel, bike, "BikeModel", keys::Bike.name);
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    if (!pick.AllFit() || ridden == nullptr || body == nullptr || rig == nullptr) return;
    const Vec3 where = ridden->GetTransform().Position();
    body->GetTransform().SetPosition(where);
    if (parked != nullptr) {
        // A ride that ends at (10, 0, 20) leaves the parked bike at (10, 0, 25), clear of the
        // hero, who takes the bike's own position. StepAside may then move it further.
        parked->GetTransform().SetPosition(where + kParkedBikeOffset);
        VehicleSpot::StepAside(*parked, ridden);
    }
    ridden->SetActive(false);
    SetActive(parked, true);
    // Physics acts on the parked bike from here, so it can settle at its new spot; BikeRigid is
    // due two seconds later.
    SetKinematic(parked, false);
    SetActive(BikeCamera, false);
    SetActive(BikeControl, false);
    SetAllActive(BikeShoot, false);
    HeroOn(*body, *rig);
    PhoneButtonBack();
    HideTriggerButton(*this, form, &Varn_TrigerManager::BikeEnter, "BikeEnter");
    ReanchorTraffic(*body);
    bikesitting = false;
    Invoke("BikeRigid", kBikeFreezeSeconds);
}

// Lifts the ridden bike, not the parked one, which is hidden during a ride.
void VarnManager::resetbike() {
    LiftOut(SavedEntry(BikeModelOrg, keys::Bike, "BikeModelOrg"), kResetOffset);
}

// ---- missions -------------------------------------------------------------------------------

void VarnManager::LeaveMission() {
    SetActive(fadeimage, true);
    if (Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get()) {
        if (AudioSource* music = mission->source.Get()) music->Stop();
        if (keys::Read(keys::Missions) == kSpeedMission) SetActive(mission->SpeedMission, false);
    }
    Invoke("off", kMissionCleanUpSeconds);
}

// Binds the members to the names they are known by outside the code. The name "bikeorignal" is
// also the string BikeSelect passes to Invoke, so the two have to change together.
void VarnManager::RegisterDriving(TypeBuilder<VarnManager>& type) {
    type.Field("bikesitting", &VarnManager::bikesitting);
    type.Field("CarModel", &VarnManager::CarModel);
    type.Field("CarEnterModel", &VarnManager::CarEnterModel);
    type.Field("DummyCarModel", &VarnManager::DummyCarModel);
    type.Field("LeftDoorModel", &VarnManager::LeftDoorModel);
    type.Field("RightDoorModel", &VarnManager::RightDoorModel);
    type.Field("EnterCamPos", &VarnManager::EnterCamPos);
    type.Field("EnterPoint", &VarnManager::EnterPoint);
    type.Field("CarShoot", &VarnManager::CarShoot);
    type.Field("EnterCamera", &VarnManager::EnterCamera);
    type.Field("CarCamera", &VarnManager::CarCamera);
    type.Field("CarCamerachild", &VarnManager::CarCamerachild);
    type.Field("CarControl", &VarnManager::CarControl);
    type.Field("carname", &VarnManager::carname);
    type.Field("carexit", &VarnManager::carexit);
    type.Field("DoorLockBtn", &VarnManager::DoorLockBtn);
    type.Field("BikeModel", &VarnManager::BikeModel);
    type.Field("BikeModelOrg", &VarnManager::BikeModelOrg);
    type.Field("BikeTire", &VarnManager::BikeTire);
    type.Field("BikeCamera", &VarnManager::BikeCamera);
    type.Field("BikeCameraChild", &VarnManager::BikeCameraChild);
    type.Field("BikeControl", &VarnManager::BikeControl);
    type.Field("BikeShoot", &VarnManager::BikeShoot);
    type.Field("bikespeed", &VarnManager::bikespeed);

    type.Operation("CheckCarAds", &VarnManager::CheckCarAds);
    type.Operation("EnterCarFuncation", &VarnManager::EnterCarFuncation);
    type.Operation("CarSnatchfn", &VarnManager::CarSnatchfn);
    type.Operation("ExitCarFuncation", &VarnManager::ExitCarFuncation);
    type.Operation("resetcar", &VarnManager::resetcar);
    type.Operation("DoorRepair", &VarnManager::DoorRepair);
    type.Operation("CheckBikeAds", &VarnManager::CheckBikeAds);
    type.Operation("RewardBike", &VarnManager::RewardBike);
    type.Operation("BikeSelect", &VarnManager::BikeSelect);
    type.Operation("bikeorignal", &VarnManager::bikeorignal);
    type.Operation("BikeExit", &VarnManager::BikeExit);
    type.Operation("resetbike", &VarnManager::resetbike);
    type.Operation("biketire", &VarnManager::biketire);
    type.Operation("LeaveMission", &VarnManager::LeaveMission);
}

}  // namespace varn
