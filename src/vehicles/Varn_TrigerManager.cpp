/*
 * Turns trigger contacts into on-screen buttons, gate movements and property offers, and looks
 * after the hero's parachute and the swap into one special car. Each contact goes through
 * ApplyRules, which compares the tags of both objects with a table and calls the matching
 * handlers; these mostly switch the button of the current hero form or store the index of a
 * vehicle under a key. Update works apart from the contacts: it watches the hero's body, opens the
 * parachute after a fall and changes the touch controls around a glide. The special car is a
 * delayed call from booldrive to drivecar.
 */
#include "vehicles/Varn_TrigerManager.h"

#include <array>
#include <string>

#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_HandleManager.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/WorldRig.h"
#include "packages/character/CharacterMotor.h"
#include "packages/character/ParachuteController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace varn {

namespace {
constexpr float kSpecialCarDelay = 2.0f;
// A fall from higher than this above the ground opens the parachute.
constexpr float kParachuteHeight = 5.0f;
// Position in WorldRig's CarModel list, counted from zero, so the list needs at least seven
// entries.
constexpr int kSpecialCar = 6;
// Added along the world's axes, not the hero's, so the car lands on the same side whichever way
// the hero faces.
const Vec3 kSpecialCarOffset{3.0f, 1.0f, 2.0f};

// The name is only a view, so it must point at text that outlives the table, as the string
// literals here do.
struct NamedIndex {
    std::string_view name;
    int index;
};

// The parked copies of the catalogue's cars, by the object's name.
constexpr std::array<NamedIndex, 6> kParkedCars = {{{"DummyVintage", 0},
                                                    {"DummyBugatti", 1},
                                                    {"DummyPagani", 2},
                                                    {"DummyMustang", 3},
                                                    {"DummyLimousine", 4},
                                                    {"DummyMercedes", 5}}};
// A called car's volume knows only these two.
constexpr std::array<NamedIndex, 2> kCalledCars = {{{"DummyVintage", 0}, {"Pagani", 2}}};
constexpr std::array<NamedIndex, 2> kBikes = {{{"HeroBike1", 0}, {"HeroBike2", 1}}};
constexpr std::array<NamedIndex, 2> kHelicopters = {{{"Heli1", 0}, {"Heli2", 1}}};

// Writes the index that the name stands for; a name not in the table leaves the key alone.
template <std::size_t N>
void WriteIndexFromName(const std::array<NamedIndex, N>& table, std::string_view name, const keys::IntKey& key) {
    // The whole name must match: "Heli2" writes 1, while "Heli2 (1)" matches nothing and the key
    // keeps its earlier value.
    for (const NamedIndex& entry : table) {
        if (entry.name == name) {
            keys::Write(key, entry.index);
            return;
        }
    }
}

// Accepts null so that callers can hand over the result of a lookup without testing it.
void SetActiveIfThere(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The offer of a property: shown while it is not bought ("0"), hidden once it is ("1").
void PropertyOffer(ObjectRef Varn_AssetsManager::*panel, const keys::IntKey& bought) {
    // `panel` is a pointer to a member, so one function serves each of the offers. A stored value
    // other than 0 or 1 leaves the panel as it is.
    Varn_AssetsManager* assets = Varn_AssetsManager::ins.Get();
    if (assets == nullptr) return;
    const int state = keys::Read(bought);
    if (state == 0) SetActiveIfThere((assets->*panel).Get(), true);
    if (state == 1) SetActiveIfThere((assets->*panel).Get(), false);
}

// Does not look at what has been bought. The exit handlers use it to hide any panel, owned or not.
void ShowProperty(ObjectRef Varn_AssetsManager::*panel, bool shown) {
    if (Varn_AssetsManager* assets = Varn_AssetsManager::ins.Get()) SetActiveIfThere((assets->*panel).Get(), shown);
}

}  // namespace

Ref<Varn_TrigerManager> Varn_TrigerManager::instance;

// The rules, each table in the order they are tried.
const Varn_TrigerManager::Rule Varn_TrigerManager::kEnterRules[] = {
    {"Player", "DummyCar", &Varn_TrigerManager::EnterDummyCar},
    {"Player", "EnterPoint", &Varn_TrigerManager::EnterCarPoint},
    {"Player", "Bike", &Varn_TrigerManager::EnterBike},
    {"Player", "Heli", &Varn_TrigerManager::EnterHeli},
    {"Jet", "Player", &Varn_TrigerManager::ShowJetEnter},
    {"Dino", "Player", &Varn_TrigerManager::ShowDinoEnter},
    {"Train", "Player", &Varn_TrigerManager::ShowTrainEnter},
    {"Bcycle", "Player", &Varn_TrigerManager::ShowCycleEnter},
    {"WallRun", "Cars", &Varn_TrigerManager::OpenGateWithSound},
    {"WallRun", "Player", &Varn_TrigerManager::OpenGate},
    {"Barrier", "GameController", &Varn_TrigerManager::RaiseBarrierWithSound},
    {"Player", "House", &Varn_TrigerManager::HousePanel},
    {"Player", "BedBuy", &Varn_TrigerManager::BedRoomPanel},
    {"Player", "TvBuy", &Varn_TrigerManager::TvLaunchPanel},
    {"Player", "BathBuy", &Varn_TrigerManager::BathRoomPanel},
    {"Player", "GymBuy", &Varn_TrigerManager::ShowGymPanel},
    {"Player", "ShowRoomBuy", &Varn_TrigerManager::ShowShowRoomPanel},
    {"Player", "carsnatch", &Varn_TrigerManager::EnterCarSnatch},
};

// Applied again while a contact lasts, so these rows avoid the handlers that write keys, log or
// play sounds; those belong to entry. Asking HousePanel and its like again has a purpose: once the
// key turns to 1 while the hero stands there, the offer goes away without the hero having to
// leave.
const Varn_TrigerManager::Rule Varn_TrigerManager::kStayRules[] = {
    {"Player", "EnterPoint", &Varn_TrigerManager::ShowCarEnter},
    {"Player", "Bike", &Varn_TrigerManager::ShowBikeEnter},
    {"Player", "Heli", &Varn_TrigerManager::ShowHeliEnter},
    {"Jet", "Player", &Varn_TrigerManager::ShowJetEnter},
    {"Dino", "Player", &Varn_TrigerManager::ShowDinoEnter},
    {"Train", "Player", &Varn_TrigerManager::ShowTrainEnter},
    {"WallRun", "Cars", &Varn_TrigerManager::OpenGate},
    {"WallRun", "Player", &Varn_TrigerManager::OpenGate},
    {"Barrier", "GameController", &Varn_TrigerManager::RaiseBarrier},
    {"Player", "House", &Varn_TrigerManager::HousePanel},
    {"Player", "BedBuy", &Varn_TrigerManager::BedRoomPanel},
    {"Player", "TvBuy", &Varn_TrigerManager::TvLaunchPanel},
    {"Player", "BathBuy", &Varn_TrigerManager::BathRoomPanel},
    {"Player", "GymBuy", &Varn_TrigerManager::ShowGymPanel},
    {"Player", "ShowRoomBuy", &Varn_TrigerManager::ShowShowRoomPanel},
    {"Player", "carsnatch", &Varn_TrigerManager::ShowCarSnatch},
};

// Undoes what entry and stay switched on. Stored vehicle indices and the remembered car are not
// cleared here, so they outlast the contact.
const Varn_TrigerManager::Rule Varn_TrigerManager::kExitRules[] = {
    {"Player", "EnterPoint", &Varn_TrigerManager::HideCarEnter},
    {"Player", "Bike", &Varn_TrigerManager::HideBikeEnter},
    {"Player", "Heli", &Varn_TrigerManager::HideHeliEnter},
    {"Jet", "Player", &Varn_TrigerManager::HideJetEnter},
    {"Dino", "Player", &Varn_TrigerManager::HideDinoEnter},
    {"Train", "Player", &Varn_TrigerManager::HideTrainEnter},
    {"WallRun", "Car", &Varn_TrigerManager::CloseGateForCar},
    {"WallRun", "Player", &Varn_TrigerManager::CloseGateForPlayer},
    {"Barrier", "GameController", &Varn_TrigerManager::LowerBarrier},
    {"Player", "House", &Varn_TrigerManager::HideHousePanel},
    {"Player", "BedBuy", &Varn_TrigerManager::HideBedRoomPanel},
    {"Player", "TvBuy", &Varn_TrigerManager::HideTvLaunchPanel},
    {"Player", "BathBuy", &Varn_TrigerManager::HideBathRoomPanel},
    {"Player", "GymBuy", &Varn_TrigerManager::HideGymPanel},
    {"Player", "ShowRoomBuy", &Varn_TrigerManager::HideShowRoomPanel},
    {"Player", "carsnatch", &Varn_TrigerManager::HideCarSnatch},
    {"Bcycle", "Player", &Varn_TrigerManager::HideCycleEnter},
};

// When several of these components exist, the one created last is the one `instance` refers to.
void Varn_TrigerManager::OnCreate() {
    instance = Ref<Varn_TrigerManager>(this);
}

// ---- contacts ----

void Varn_TrigerManager::OnTriggerEnter(Collider& other) {
    ApplyRules(kEnterRules, std::size(kEnterRules), other.Object());
}
void Varn_TrigerManager::OnTriggerStay(Collider& other) {
    ApplyRules(kStayRules, std::size(kStayRules), other.Object());
}
void Varn_TrigerManager::OnTriggerExit(Collider& other) {
    ApplyRules(kExitRules, std::size(kExitRules), other.Object());
}

// The first tag of a row is this object's own and the second is the visitor's, so the same
// component serves the hero, a gate or a jet, each using its own rows. A "Player" touching a
// "Bike" runs EnterBike, for example. The loop does not stop at a match: two rows with the same
// pair would both run, in table order.
void Varn_TrigerManager::ApplyRules(const Rule* rules, std::size_t count, SceneObject& other) {
    const SceneObject& self = Object();
    for (std::size_t i = 0; i < count; ++i) {
        if (self.CompareTag(rules[i].self) && other.CompareTag(rules[i].other)) (this->*rules[i].apply)(other);
    }
}

// The lists hold one button per hero form, and the form is read at the time of the call. An entry
// that cannot be found changes nothing.
void Varn_TrigerManager::Show(const std::vector<ObjectRef>& list, const char* listName, bool shown) {
    SetActiveIfThere(ListObject(list, WorldRig::HeroForm(), listName, keys::MyPlayer.name), shown);
}

void Varn_TrigerManager::EnterDummyCar(SceneObject& other) {
    Show(CarEnter, "CarEnter", true);
    // Both car tables write the same key, so an index has to mean the same car in each;
    // "DummyVintage" is 0 in both.
    WriteIndexFromName(kCalledCars, other.Name(), keys::Car);
    Show(DummyCarEnter, "DummyCarEnter", true);
}

void Varn_TrigerManager::EnterCarPoint(SceneObject& other) {
    Show(CarEnter, "CarEnter", true);
    WriteIndexFromName(kParkedCars, other.Name(), keys::Car);
    // Read back from the key rather than taken from the table, so the log shows the value in force
    // even when the name matched nothing.
    Log::Info("CarPref:-" + std::to_string(keys::Read(keys::Car)));
}

void Varn_TrigerManager::EnterBike(SceneObject& other) {
    WriteIndexFromName(kBikes, other.Name(), keys::Bike);
    Log::Info(other.Name());
    Log::Info("BikePref:-" + std::to_string(keys::Read(keys::Bike)));
    Show(BikeEnter, "BikeEnter", true);
}

void Varn_TrigerManager::EnterHeli(SceneObject& other) {
    WriteIndexFromName(kHelicopters, other.Name(), keys::Heli);
    Log::Info("HeliPref:-" + std::to_string(keys::Read(keys::Heli)));
    Show(HeliEnter, "HeliEnter", true);
}

void Varn_TrigerManager::EnterCarSnatch(SceneObject& other) {
    Show(CarSnatchbtn, "CarSnatchbtn", true);
    // Kept here and on the world, so both must be set together. HideCarSnatch only hides the
    // button; the reference stays until the next such car is entered.
    carname = other.Self();
    if (WorldRig* world = WorldRig::Current()) world->carname = other.Self();
    Log::Info("CarName:-" + other.Name());
}

// The stay handlers only show the button again and leave the index that entry stored.
void Varn_TrigerManager::ShowCarEnter(SceneObject&) {
    Show(CarEnter, "CarEnter", true);
}
void Varn_TrigerManager::ShowBikeEnter(SceneObject&) {
    Show(BikeEnter, "BikeEnter", true);
}
void Varn_TrigerManager::ShowHeliEnter(SceneObject&) {
    Show(HeliEnter, "HeliEnter", true);
}
void Varn_TrigerManager::ShowJetEnter(SceneObject&) {
    Show(JetEnter, "JetEnter", true);
}
void Varn_TrigerManager::ShowDinoEnter(SceneObject&) {
    Show(DinoEnter, "DinoEnter", true);
}
void Varn_TrigerManager::ShowTrainEnter(SceneObject&) {
    Show(TrainEnter, "TrainEnter", true);
}
void Varn_TrigerManager::ShowCycleEnter(SceneObject&) {
    Show(CycleEnter, "CycleEnter", true);
}
void Varn_TrigerManager::ShowCarSnatch(SceneObject&) {
    Show(CarSnatchbtn, "CarSnatchbtn", true);
}
void Varn_TrigerManager::HideCarEnter(SceneObject&) {
    Show(CarEnter, "CarEnter", false);
}
void Varn_TrigerManager::HideBikeEnter(SceneObject&) {
    Show(BikeEnter, "BikeEnter", false);
}
void Varn_TrigerManager::HideHeliEnter(SceneObject&) {
    Show(HeliEnter, "HeliEnter", false);
}
void Varn_TrigerManager::HideJetEnter(SceneObject&) {
    Show(JetEnter, "JetEnter", false);
}
void Varn_TrigerManager::HideDinoEnter(SceneObject&) {
    Show(DinoEnter, "DinoEnter", false);
}
void Varn_TrigerManager::HideTrainEnter(SceneObject&) {
    Show(TrainEnter, "TrainEnter", false);
}
void Varn_TrigerManager::HideCycleEnter(SceneObject&) {
    Show(CycleEnter, "CycleEnter", false);
}
void Varn_TrigerManager::HideCarSnatch(SceneObject&) {
    Show(CarSnatchbtn, "CarSnatchbtn", false);
}

// ---- gates and barriers ----

void Varn_TrigerManager::PlayGate(const char* wing1, const char* wing2) {
    // Each wing has its own animator and its own state name; a missing wing does not keep the
    // other from moving.
    if (Animator* door = Door1.Get()) door->Play(wing1);
    if (Animator* door = Door2.Get()) door->Play(wing2);
}

// Sets a lasting flag on the animator, so repeating the call during a stay changes nothing
// further.
void Varn_TrigerManager::SetBarrier(bool raised) {
    if (Animator* arm = Barrier.Get()) arm->SetBool("barrier", raised);
}

void Varn_TrigerManager::OpenGateWithSound(SceneObject& other) {
    OpenGate(other);
    // The gate's sound comes from this object's own AudioSource, and a gate without one opens
    // silently. The stay rows call OpenGate directly, which keeps the sound from starting over
    // during a contact.
    if (AudioSource* sound = Object().GetComponent<AudioSource>()) sound->Play();
}

void Varn_TrigerManager::OpenGate(SceneObject&) {
    PlayGate("DoorOn_1", "DoorOn_2");
}

void Varn_TrigerManager::CloseGateForCar(SceneObject&) {
    Log::Info("CarENterJurasic");
    PlayGate("DoorOff_1", "DoorOff_2");
}

void Varn_TrigerManager::CloseGateForPlayer(SceneObject&) {
    Log::Info("PlayerENterJurasic");
    PlayGate("DoorOff_1", "DoorOff_2");
}

void Varn_TrigerManager::RaiseBarrierWithSound(SceneObject&) {
    SetBarrier(true);
    // Unlike the gate, the barrier has its sound played by the world, and only on entry;
    // RaiseBarrier is the silent form for stays.
    if (WorldRig* world = WorldRig::Current()) world->AudioPlay(1);
}

void Varn_TrigerManager::RaiseBarrier(SceneObject&) {
    SetBarrier(true);
}
void Varn_TrigerManager::LowerBarrier(SceneObject&) {
    SetBarrier(false);
}

// ---- properties ----

void Varn_TrigerManager::HousePanel(SceneObject&) {
    PropertyOffer(&Varn_AssetsManager::HouseBuyStatement, keys::house);
}
void Varn_TrigerManager::BedRoomPanel(SceneObject&) {
    PropertyOffer(&Varn_AssetsManager::BedRoomState, keys::bedroom);
}
void Varn_TrigerManager::TvLaunchPanel(SceneObject&) {
    PropertyOffer(&Varn_AssetsManager::TvLaunchState, keys::tvlaunch);
}
void Varn_TrigerManager::BathRoomPanel(SceneObject&) {
    PropertyOffer(&Varn_AssetsManager::BathRoomState, keys::bathroom);
}
// The gym and the show room have no bought test: their panels appear on each visit, whatever the
// player owns.
void Varn_TrigerManager::ShowGymPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::GymState, true);
}
void Varn_TrigerManager::ShowShowRoomPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::ShowRoomState, true);
}
void Varn_TrigerManager::HideHousePanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::HouseBuyStatement, false);
}
void Varn_TrigerManager::HideBedRoomPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::BedRoomState, false);
}
void Varn_TrigerManager::HideTvLaunchPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::TvLaunchState, false);
}
void Varn_TrigerManager::HideBathRoomPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::BathRoomState, false);
}
void Varn_TrigerManager::HideGymPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::GymState, false);
}
void Varn_TrigerManager::HideShowRoomPanel(SceneObject&) {
    ShowProperty(&Varn_AssetsManager::ShowRoomState, false);
}

// ---- the special car ----

void Varn_TrigerManager::booldrive() {
    // Called by name, so the string must stay the same as the operation registered at the end.
    Invoke("drivecar", kSpecialCarDelay);
}

// Swaps the hero on foot for the special car. Everything the swap depends on is looked up before
// anything changes, so a missing car, body or camera leaves the hero as he was instead of hiding
// him with nothing to drive.
void Varn_TrigerManager::drivecar() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    const int form = WorldRig::HeroForm();
    SceneObject* car = ListObject(world->CarModel, kSpecialCar, "CarModel");
    SceneObject* body = ListObject(world->HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = ListObject(world->HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    if (car == nullptr || body == nullptr || rig == nullptr) return;
    const Transform& pose = body->GetTransform();
    // With the body at (10, 0, 5) the car is put at (13, 1, 7), turned the way the body is turned.
    car->GetTransform().SetPositionAndRotation(pose.Position() + kSpecialCarOffset, pose.Rotation());
    body->SetActive(false);
    rig->SetActive(false);
    car->SetActive(true);
    // These two are optional: the swap still goes through when either is absent.
    SetActiveIfThere(world->CarControl.Get(), true);
    SetActiveIfThere(world->CarCamera.Get(), true);
}

// ---- parachute ----

void Varn_TrigerManager::boolon() {
    // Only a request. Update acts on it in the next frame that has an active body, and until then
    // it stays set.
    parachuteon = true;
}

// The body of the current form from this component's own Player list; null when the form is
// outside the list or the entry is empty.
SceneObject* Varn_TrigerManager::CurrentBody() const {
    const int form = WorldRig::HeroForm();
    if (!IndexFits(Player.size(), form)) {
        // Checked every frame: told once per bad value rather than flooding the log.
        if (form != reportedForm_)
            ReportIndexOutside("Varn_TrigerManager.Player", keys::MyPlayer.name, form, Player.size());
        // Only the last bad value is kept: once 9 has been told, another 9 is silent, but 12 and
        // then 9 again are both told.
        reportedForm_ = form;
        return nullptr;
    }
    return Player[static_cast<std::size_t>(form)].Get();
}

namespace {
// A controller on the body itself is preferred to one further down in its children; null when
// neither exists.
ParachuteController* ParachuteOf(SceneObject& body) {
    if (ParachuteController* own = body.GetComponent<ParachuteController>()) return own;
    return body.GetComponentInChildren<ParachuteController>(true);
}

// Falls back to the shared motor, which may be null, so the result has to be tested as Falling
// does.
const CharacterMotor* MotorOf(SceneObject& body) {
    if (const CharacterMotor* own = body.GetComponent<CharacterMotor>()) return own;
    return CharacterMotor::Shared();
}

// The animator's "IsGrounded"; a body whose animator lacks it is asked through its motor.
bool Grounded(SceneObject& body, const CharacterMotor& motor) {
    const Animator* animator = body.GetComponent<Animator>();
    if (animator != nullptr && animator->HasParameter("IsGrounded")) return animator->GetBool("IsGrounded");
    return motor.IsGrounded();
}

void SetAll(const std::vector<ObjectRef>& list, bool active) {
    for (const ObjectRef& entry : list) SetActiveIfThere(entry.Get(), active);
}

// Touches the first entry alone; an empty list is left alone because front() on it would be
// undefined.
void SetFirst(const std::vector<ObjectRef>& list, bool active) {
    if (!list.empty()) SetActiveIfThere(list.front().Get(), active);
}

// The one place that names the five control lists, so hiding and restoring cover the same set. A
// new list has to be added here to take part in both.
template <class Each>
void ForEachGenericList(Varn_HandleManager& hub, Each each) {
    each(hub.GenericControl);
    each(hub.GenericControlBull);
    each(hub.GenericControlReal);
    each(hub.GenericControlTiger);
    each(hub.GenericControlYeti);
}
}  // namespace

// Runs each frame in a fixed order: due openings first, then the glide state, then a request left
// by boolon. The null test on the body must stay in front of Falling, which takes a reference.
void Varn_TrigerManager::Update() {
    SceneObject* body = CurrentBody();
    const bool active = body != nullptr && body->ActiveInHierarchy();
    // Openings asked earlier come due whether or not the body is still watched.
    if (openings_.Step(Time::GameTimeExact(), active && Falling(*body))) parachutedelay();
    if (!active) return;
    ParachuteController* parachute = ParachuteOf(*body);
    // Read after the opening step, so a parachute opened in this very frame can already count.
    const bool gliding = parachute != nullptr && parachute->IsUsingParachute();
    if (gliding) {
        // Repeated on every gliding frame, so controls that something else switches on in mid-air
        // are taken away again.
        KeepGlideControls();
        glided_ = true;
    } else if (glided_ && !Falling(*body)) {
        // Down from a glide (a ride left in mid-air): the hero is on foot again, so the foot
        // controls come back without waiting for the move pad.
        RestoreGroundControls();
        // Cleared only after the controls are back. While the hero is out of the glide but still
        // high up, the flag stays set and the test is made again next frame.
        glided_ = false;
    }
    if (parachuteon) {
        // A request made during a glide is dropped, not postponed: the flag is cleared either way,
        // and landing restores the controls by itself.
        if (!gliding) RestoreGroundControls();
        parachuteon = false;
    }
}

// Judges height and footing, not speed, so a body hanging still in the air counts as well. The
// distance must be above the limit: exactly 5 is not a fall, while 5.1 without ground contact is.
// Without a motor the answer is false, so no parachute is asked for.
bool Varn_TrigerManager::Falling(SceneObject& body) const {
    const CharacterMotor* motor = MotorOf(body);
    return motor != nullptr && motor->GroundDistance() > kParachuteHeight && !Grounded(body, *motor);
}

// Looks the body up afresh, since it can also be called by name and not just from Update. Height
// is not tested here; that is left to the caller.
void Varn_TrigerManager::parachutedelay() {
    SceneObject* body = CurrentBody();
    if (body == nullptr) return;
    if (ParachuteController* parachute = ParachuteOf(*body)) parachute->OpenParachute();
}

// Leaves just the first control of each list usable during a glide.
void Varn_TrigerManager::KeepGlideControls() {
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    WorldRig* world = WorldRig::Current();
    if (hub != nullptr) ForEachGenericList(*hub, [](const std::vector<ObjectRef>& list) { SetAll(list, false); });
    if (world != nullptr) {
        SetActiveIfThere(world->NewButtons.Get(), false);
        SetActiveIfThere(world->MobileBtn.Get(), false);
    }
    // Has to follow the SetAll pass above, which would otherwise switch these first entries off
    // again.
    if (hub != nullptr) ForEachGenericList(*hub, [](const std::vector<ObjectRef>& list) { SetFirst(list, true); });
}

// Switches every entry on, whatever its state before the glide; nothing is remembered from that
// time. Either the hub or the world may be absent, and the other is still restored.
void Varn_TrigerManager::RestoreGroundControls() {
    if (Varn_HandleManager* hub = Varn_HandleManager::ins.Get()) {
        ForEachGenericList(*hub, [](const std::vector<ObjectRef>& list) { SetAll(list, true); });
    }
    if (WorldRig* world = WorldRig::Current()) {
        SetActiveIfThere(world->NewButtons.Get(), true);
        SetActiveIfThere(world->MobileBtn.Get(), true);
    }
}

// Hands out a reference into this component, not a copy, so it must not be kept longer than the
// component lives.
const std::vector<ObjectRef>& Varn_TrigerManager::Buttons(Kind kind) const {
    switch (kind) {
        case Kind::Car:
            return CarEnter;
        case Kind::Heli:
            return HeliEnter;
        case Kind::Jet:
            return JetEnter;
    }
    // Reached only by a value outside the cases above; it gives the function a result on every
    // path.
    return CarEnter;
}

VARN_REGISTER(Varn_TrigerManager, Component) {
    type.Field("Player", &Varn_TrigerManager::Player);
    type.Field("CarEnter", &Varn_TrigerManager::CarEnter);
    type.Field("BikeEnter", &Varn_TrigerManager::BikeEnter);
    type.Field("HeliEnter", &Varn_TrigerManager::HeliEnter);
    type.Field("JetEnter", &Varn_TrigerManager::JetEnter);
    type.Field("DinoEnter", &Varn_TrigerManager::DinoEnter);
    type.Field("TrainEnter", &Varn_TrigerManager::TrainEnter);
    type.Field("CycleEnter", &Varn_TrigerManager::CycleEnter);
    type.Field("CarSnatchbtn", &Varn_TrigerManager::CarSnatchbtn);
    type.Field("DummyCarEnter", &Varn_TrigerManager::DummyCarEnter);
    type.Field("carname", &Varn_TrigerManager::carname);
    type.Field("Door1", &Varn_TrigerManager::Door1);
    type.Field("Door2", &Varn_TrigerManager::Door2);
    type.Field("Barrier", &Varn_TrigerManager::Barrier);
    type.Field("parachuteon", &Varn_TrigerManager::parachuteon);
    // "drivecar" must keep this spelling because booldrive reaches it through the string. The
    // private glide and opening state is not registered.
    type.Operation("booldrive", &Varn_TrigerManager::booldrive);
    type.Operation("boolon", &Varn_TrigerManager::boolon);
    type.Operation("drivecar", &Varn_TrigerManager::drivecar);
    type.Operation("parachutedelay", &Varn_TrigerManager::parachutedelay);
    type.Instance(&Varn_TrigerManager::instance);
}

}  // namespace varn
