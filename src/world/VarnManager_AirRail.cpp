/*
 * Moves the player between walking and five rides: jet, helicopters, train, bicycle and dinosaur.
 * Each enter method picks the scene objects it needs, returns without touching the scene if a
 * required one is missing, then switches the hero off and the ride's model, camera and controls
 * on; the matching exit method reverses this and puts the hero near the ride or at a set exit
 * place. Both directions re-anchor traffic to whatever the player now controls. The train also has
 * timed steps, started by name through Invoke, and keeps its engine, camera and throttle state in
 * members between calls. The registration at the end exposes the fields and operations by name.
 */
#include <algorithm>

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/analytics/EventAnalytics.h"
#include "packages/character/ParachuteController.h"
#include "packages/flight/HelicopterController.h"
#include "packages/spline/SplineMover.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Slider.h"
#include "services/FirebaseHandler.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"
#include "world/VarnManager_Internal.h"
#include "world/VehicleSpot.h"

namespace varn {

using namespace world_steps;

namespace {
constexpr int kJetRewardPurpose = 3;
constexpr int kHeliRewardPurpose = 2;
// Clip numbers the train code hands to AudioPlay: 5 on boarding, 3 on starting the engine, 4 on
// stopping it.
constexpr int kTrainStartClip = 3;
constexpr int kTrainStopClip = 4;
constexpr int kTrainBoardClip = 5;
// The values named in seconds are delays passed to Invoke, so each sets how long after the
// triggering action the named follow-up step runs.
constexpr float kBoardingSeconds = 1.0f;
constexpr float kIdleSoundDelaySeconds = 5.0f;
constexpr float kTrainCoastSeconds = 4.0f;
constexpr float kExitButtonDelaySeconds = 1.0f;
constexpr float kHeliFreezeSeconds = 2.5f;
// Throttle units per 1.0 of engine pitch. With the cap below, the sound stops rising at a throttle
// of 12, since 12 / 10 = 1.2.
constexpr float kThrottlePerPitch = 10.0f;
constexpr float kMaxEnginePitch = 1.2f;
// Upper limit for the loops that treat the helicopters as a pair; entries of HeliModel beyond the
// second are not touched by them.
constexpr int kHelicopterCount = 2;
// Offset along the world axes: it is added to the vehicle's position without being turned by the
// vehicle's heading.
const Vec3 kBesideAircraft{5.0f, 0.0f, 5.0f};

// Plain pointers into the scene, used only within the call that picked them. Either may be null,
// so callers test both as well as the picker's result.
struct HeroEntries {
    SceneObject* body;
    SceneObject* rig;
};

// The current form's body and camera rig, each checked against its list.
HeroEntries PickHero(EntryPicker& pick, const std::vector<ObjectRef>& bodies, const std::vector<ObjectRef>& rigs) {
    return {pick.Pick(bodies, VarnManager::HeroForm(), "HeroModel", keys::MyPlayer.name),
            pick.Pick(rigs, VarnManager::HeroForm(), "HeroCamera", keys::MyPlayer.name)};
}
const Vec3 kBesideBicycle{5.0f, 0.0f, 5.0f};
const Vec3 kParkedBicycleOffset{5.0f, 0.0f, 0.0f};

// The jet goes through here too: both kinds of aircraft are flown by a HelicopterController, and
// enabling or disabling it hands over or takes away control.
void SetFlown(SceneObject* aircraft, bool flown) {
    SetComponentEnabled<HelicopterController>(aircraft, flown);
}

// Beside the vehicle, stepping aside when that spot is taken (by the vehicle itself, a wall, a
// roof or the railway).
void PlaceBeside(SceneObject& what, const SceneObject& vehicle, const Vec3& offset) {
    // The position is set first because StepAside works from where the object now stands. A
    // vehicle at (100, 0, 40) with offset (5, 0, 5) puts it at (105, 0, 45) before any stepping
    // aside.
    what.GetTransform().SetPosition(vehicle.GetTransform().Position() + offset);
    VehicleSpot::StepAside(what);
}

// Gives null both for an empty reference and for an object without the component, so callers need
// one test and can skip optional scene parts.
template <class T>
T* ComponentOn(const ObjectRef& object) {
    SceneObject* o = object.Get();
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void SetAnimatorBool(const ObjectRef& object, const char* parameter, bool value) {
    if (auto* animator = ComponentOn<Animator>(object)) animator->SetBool(parameter, value);
}

// The event is dropped, not queued, when no FirebaseHandler instance exists at the time of the
// call.
void LogSdkEventWhenAnalyticsRuns(const char* event) {
    if (FirebaseHandler::instance) EventAnalytics::LogEvent(event);
}

// The controller may sit on the body itself or on one of its children, so the body is tried first
// and the children only if that finds nothing. A body with no controller counts as not gliding.
bool UsesParachute(SceneObject& body) {
    ParachuteController* parachute = body.GetComponent<ParachuteController>();
    if (parachute == nullptr) parachute = body.GetComponentInChildren<ParachuteController>(true);
    return parachute != nullptr && parachute->IsUsingParachute();
}
}  // namespace

// Leaving a ride in mid-glide keeps the phone button away until the parachute is packed.
static void PhoneButtonBackUnlessGliding(VarnManager& world, SceneObject& body) {
    // The train and bicycle exits come through here; the jet, helicopter and dinosaur exits call
    // PhoneButtonBack directly.
    if (UsesParachute(body)) {
        SetActive(world.MobileBtn, false);
    } else {
        world.PhoneButtonBack();
    }
}

// ---- jet ------------------------------------------------------------------------------------

void VarnManager::RewardJet() {
    // The ad is requested only while the stored value is 0. Boarding follows in the same call
    // whichever way the test goes.
    if (keys::Read(keys::Jetreward) == 0) RequestRewardedAd(kJetRewardPurpose);
    JetEnter();
}

void VarnManager::jetrewardwait() {
    // The key is cleared before boarding, so a later RewardJet requests an ad again for as long as
    // the key stays 0.
    keys::Write(keys::Jetreward, 0);
    JetEnter();
}

void VarnManager::JetEnter() {
    EntryPicker pick;
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    SceneObject* jet = JetModel.Get();
    // Everything is checked before the first change to the scene, so a failed entry leaves the
    // hero walking with camera and phone as they were.
    if (!pick.AllFit() || body == nullptr || rig == nullptr || jet == nullptr) return;
    SetActive(NamedOrFirstChild(JetMarker, jet), false);
    SetKinematic(jet, false);
    HeroOff(*body, *rig);
    SetKinematic(jet, false);
    SetFlown(jet, true);
    SetActive(JetCamera, true);
    PointIndicatorAt(NamedOrFirstChild(JetCameraChild, JetCamera));
    SetActive(JetControl, true);
    SetActive(JetControlbtn, true);
    SetActive(JetHero, true);
    StowPhone();
    // Traffic is anchored to the object the player controls, so it has to move from the hero's
    // body to the jet here and back again in JetExit.
    ReanchorTraffic(*jet);
}

void VarnManager::JetExit() {
    EntryPicker pick;
    // Read once and kept, so that the body, the rig and the trigger button hidden further down all
    // belong to the same form.
    const int form = HeroForm();
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    SceneObject* jet = JetModel.Get();
    if (!pick.AllFit() || body == nullptr || rig == nullptr || jet == nullptr) return;
    // The hero is placed while still switched off, so he appears beside the jet and not where he
    // boarded it.
    PlaceBeside(*body, *jet, kBesideAircraft);
    HeroOn(*body, *rig);
    SetFlown(jet, false);
    SetActive(JetCamera, false);
    SetActive(JetControl, false);
    SetActive(JetControlbtn, false);
    SetActive(JetHero, false);
    ReanchorTraffic(*body);
    HideTriggerButton(*this, form, &Varn_TrigerManager::JetEnter, "JetEnter");
    PhoneButtonBack();
    // The marker hidden by JetEnter comes back last, once the jet can be boarded again.
    SetActive(NamedOrFirstChild(JetMarker, jet), true);
}

// ---- helicopters ----------------------------------------------------------------------------

namespace {
// Stops at the second helicopter or at the end of the list, whichever comes first, so a list with
// a single entry is handled too.
void SetBothHelicoptersKinematic(const std::vector<ObjectRef>& helicopters, bool kinematic) {
    for (int h = 0; h < kHelicopterCount && IndexFits(helicopters.size(), h); ++h) {
        SetKinematic(helicopters[static_cast<std::size_t>(h)].Get(), kinematic);
    }
}
// Switches the flight controllers of the pair together, whichever one the player chose.
void SetBothHelicoptersFlown(const std::vector<ObjectRef>& helicopters, bool flown) {
    for (int h = 0; h < kHelicopterCount && IndexFits(helicopters.size(), h); ++h) {
        SetFlown(helicopters[static_cast<std::size_t>(h)].Get(), flown);
    }
}
}  // namespace

void VarnManager::RewardHeli() {
    if (keys::Read(keys::Helireward) == 0) RequestRewardedAd(kHeliRewardPurpose);
    HeliEnter();
    LogSdkEventWhenAnalyticsRuns("RewardHeli_");
}

void VarnManager::HeliEnter() {
    EntryPicker pick;
    // The stored choice indexes HeliModel, HeliFireBtn and HeliMarker alike, so those lists must
    // keep the same order.
    const int heli = keys::Read(keys::Heli);
    const int form = HeroForm();
    SceneObject* aircraft = pick.Pick(HeliModel, heli, "HeliModel", keys::Heli.name);
    SceneObject* fire = pick.Pick(HeliFireBtn, heli, "HeliFireBtn", keys::Heli.name);
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    // The fire button is not among the required objects: its index must fit the list, but an empty
    // entry does not stop the boarding.
    if (!pick.AllFit() || aircraft == nullptr || body == nullptr || rig == nullptr) return;
    SetActive(NamedOrFirstChild(HeliMarker, heli, aircraft), false);
    SetBothHelicoptersKinematic(HeliModel, false);
    // One camera serves all the helicopters. It is pointed at the chosen aircraft before being
    // switched on below, so it does not come up following the earlier choice.
    if (auto* camera = ComponentOn<Varn_CamFollow>(HeliCamera)) camera->ChangeTarget(aircraft->Self());
    HeroOff(*body, *rig);
    SetActive(HeliCamera, true);
    PointIndicatorAt(NamedOrFirstChild(HeliCameraChild, HeliCamera));
    SetActive(HeliControl, true);
    SetActive(HeliControlbtn, true);
    SetActive(fire, true);
    aircraft->SetActive(true);
    SetFlown(aircraft, true);
    StowPhone();
    SetBothHelicoptersKinematic(HeliModel, false);
    ReanchorTraffic(*aircraft);
}

void VarnManager::HeliExit() {
    EntryPicker pick;
    const int heli = keys::Read(keys::Heli);
    const int form = HeroForm();
    SceneObject* aircraft = pick.Pick(HeliModel, heli, "HeliModel", keys::Heli.name);
    SceneObject* fire = pick.Pick(HeliFireBtn, heli, "HeliFireBtn", keys::Heli.name);
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    if (!pick.AllFit() || aircraft == nullptr || body == nullptr || rig == nullptr) return;
    if (AudioSource* engineStop = Helioff.Get()) engineStop->Play();
    SetActive(NamedOrFirstChild(HeliMarker, heli, aircraft), true);
    PlaceBeside(*body, *aircraft, kBesideAircraft);
    HeroOn(*body, *rig);
    // Flight control is taken from both helicopters, not only from the one just left.
    SetBothHelicoptersFlown(HeliModel, false);
    HideTriggerButton(*this, form, &Varn_TrigerManager::HeliEnter, "HeliEnter");
    SetActive(HeliCamera, false);
    SetActive(HeliControl, false);
    SetActive(HeliControlbtn, false);
    SetActive(fire, false);
    PhoneButtonBack();
    ReanchorTraffic(*body);
    // Leaving the helicopter during such a level counts as failing it: the fail screen is shown
    // and the mission is left, after the hero is already back on foot.
    if (Varn_MissionHandler::genericlevel) {
        SetActive(failUI, true);
        LeaveMission();
    }
    // Delayed so the helicopter has 2.5 seconds after the exit before HeliRigid runs.
    Invoke("HeliRigid", kHeliFreezeSeconds);
}

// ---- train ----------------------------------------------------------------------------------

void VarnManager::SetTrainLabels(bool startShown) {
    // The two labels are always opposites. Without named references, child 0 of the start button
    // serves as the start label and child 1 as the stop label, so the order of those children
    // matters.
    SetActive(NamedOrChild(TrainStartLabel, TrainStartBtn, 0), startShown);
    SetActive(NamedOrChild(TrainStopLabel, TrainStartBtn, 1), !startShown);
}

// The idle sound is the audio source on the train camera.
void VarnManager::SetIdleSound(bool enabled) {
    SetComponentEnabled<AudioSource>(TrainCamera.Get(), enabled);
}

void VarnManager::TrainEnter() {
    EntryPicker pick;
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    if (!pick.AllFit() || body == nullptr || rig == nullptr) return;
    HeroOff(*body, *rig);
    SetActive(TrainEnterCamera, true);
    if (SceneObject* figure = TrainEnterPlayer.Get()) {
        // The figure is posed before it is shown, so it does not appear at its old place first.
        if (SceneObject* pose = TrainEnterPos.Get()) MoveToPose(*figure, *pose);
        figure->SetActive(true);
    }
    SetAnimatorBool(TrainDoor, "TrainDoor", true);
    StowPhone();
    AudioPlay(kTrainBoardClip);
    Invoke("EnterInvoke", kBoardingSeconds);
}

// Second half of boarding: swaps the door camera and standing figure for the train camera and
// seated figure, closes the door and shows the controls with the engine still off.
void VarnManager::EnterInvoke() {
    SetActive(TrainCanvas, true);
    SetActive(TrainStartBtn, true);
    SetTrainLabels(true);
    SetActive(TrainCamera, true);
    PointIndicatorAt(TrainCamera.Get());
    SetActive(TrainSitPlayer, true);
    SetActive(TrainEnterCamera, false);
    SetActive(TrainEnterPlayer, false);
    SetIdleSound(false);
    SetAnimatorBool(TrainDoor, "TrainDoor", false);
    // This also flips the stored view, so boarding twice in a row without pressing the camera
    // button gives the two views in turn.
    TrainCameraChange();
    if (SceneObject* train = TrainModel.Get()) ReanchorTraffic(*train);
}

void VarnManager::TrainCameraChange() {
    auto* camera = ComponentOn<Varn_CamFollow>(TrainCamera);
    // The flag names the view to use next, not the one in use. If it is true, this call picks
    // TrainCamPos1 and leaves false, so the next call picks TrainCamPos2.
    const ObjectRef& view = booltraincam ? TrainCamPos1 : TrainCamPos2;
    if (camera != nullptr) camera->ChangeTarget(view);
    booltraincam = !booltraincam;
}

namespace {
void SetThrottle(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.Get()) s->SetValue(value);
}
void SetTrainSpeed(const ObjectRef& train, float speed) {
    if (auto* mover = ComponentOn<SplineMover>(train)) mover->ChangeSpeed(speed);
}
}  // namespace

// One button does both jobs, and boolTrainEngine decides which. Starting sets the throttle to zero
// before showing the lever controls; stopping removes them at once but leaves the speed to
// trainstop.
void VarnManager::TrainEngineStart() {
    if (!boolTrainEngine) {
        SetThrottle(TrainRaceSlider, 0.0f);
        SetActive(TrainControl, true);
        SetActive(NamedOrFirstChild(TrainModelChild, TrainModel), true);
        boolTrainEngine = true;
        // The idle sound waits five seconds so that it comes in after the start clip has begun.
        Invoke("trainidlesound", kIdleSoundDelaySeconds);
        AudioPlay(kTrainStartClip);
        SetTrainLabels(false);
    } else {
        SetTrainLabels(true);
        SetActive(TrainControl, false);
        // The mover keeps its speed for these four seconds, so the train coasts on with the
        // controls hidden and the engine silent until trainstop sets the speed to zero.
        Invoke("trainstop", kTrainCoastSeconds);
        if (auto* engine = ComponentOn<AudioSource>(TrainModel)) engine->pitch = 0.0f;
        SetIdleSound(false);
        boolTrainEngine = false;
        AudioPlay(kTrainStopClip);
    }
}

// End of the coast: brings throttle and speed to zero and hides the child object that the engine
// start had shown.
void VarnManager::trainstop() {
    SetThrottle(TrainRaceSlider, 0.0f);
    SetTrainSpeed(TrainModel, 0.0f);
    SetActive(NamedOrFirstChild(TrainModelChild, TrainModel), false);
    SetIdleSound(false);
}

void VarnManager::trainidlesound() {
    SetIdleSound(true);
}

// The lever turns by the throttle about its local x axis and the gauge needle the other way
// about its local z axis; the engine sound rises with the throttle up to its cap.
void VarnManager::ApplyTrainThrottle(float throttle) {
    if (auto* engine = ComponentOn<AudioSource>(TrainModel)) {
        // Throttle 5 gives pitch 0.5, 12 gives 1.2, and 15 would give 1.5 but is held at 1.2.
        // Negative values are held at 0. The lever and needle below take the unclamped throttle as
        // degrees.
        engine->pitch = std::clamp(throttle / kThrottlePerPitch, 0.0f, kMaxEnginePitch);
    }
    if (SceneObject* lever = TrainLiver.Get()) lever->GetTransform().SetLocalEulerAngles({throttle, 0.0f, 0.0f});
    if (SceneObject* needle = TrainNeedle.Get()) needle->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -throttle});
}

// Applies the slider's present value to sound, speed and gauges. It relies on previous holding the
// value from the last call, which is why that is stored at the very end.
void VarnManager::TrainRace() {
    Slider* slider = TrainRaceSlider.Get();
    if (slider == nullptr) return;
    const float throttle = slider->Value();
    SetIdleSound(false);
    current = throttle;
    // Going from 6 to 4 plays the sound on the train canvas; going up, or staying at the same
    // value, stops the shared effects source instead.
    if (current < previous) {
        if (auto* lowered = ComponentOn<AudioSource>(TrainCanvas)) lowered->Play();
    } else if (AudioSource* effects = Audiosource.Get()) {
        effects->Stop();
    }
    // The idle sound was switched off above and returns only at zero throttle, so it does not run
    // under the driving sound.
    if (throttle <= 0.0f) SetIdleSound(true);
    if (auto* mover = ComponentOn<SplineMover>(TrainModel)) {
        mover->ChangeSpeed(throttle);
        // A mover that is still disabled is enabled by the first throttle change, after its speed
        // has been set.
        if (!mover->Enabled()) mover->SetEnabled(true);
    }
    ApplyTrainThrottle(throttle);
    if (Varn_MissionHandler::genericlevel) {
        Log::Info("Point Trains");
        if (auto* mover = ComponentOn<SplineMover>(TrainModel)) mover->SetStartPoint(0);
    }
    previous = current;
}

// Works at any stage of the ride: it stops the train at once, without the coast that the engine
// button gives, and puts the hero at the exit place if one is set.
void VarnManager::TrainExit() {
    EntryPicker pick;
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    if (!pick.AllFit() || body == nullptr || rig == nullptr) return;
    if (SceneObject* station = TrainExitPos.Get()) MoveToPosition(*body, *station);
    HeroOn(*body, *rig);
    SetActive(TrainCanvas, false);
    SetActive(TrainControl, false);
    SetActive(TrainStartBtn, false);
    SetTrainLabels(true);
    SetActive(TrainCamera, false);
    SetActive(TrainSitPlayer, false);
    // Must be cleared here, or the first press of the engine button on the next ride would take
    // the stopping branch.
    boolTrainEngine = false;
    if (AudioSource* effects = Audiosource.Get()) effects->Stop();
    SetThrottle(TrainRaceSlider, 0.0f);
    SetTrainSpeed(TrainModel, 0.0f);
    SetActive(NamedOrFirstChild(TrainModelChild, TrainModel), false);
    SetIdleSound(false);
    ReanchorTraffic(*body);
    PhoneButtonBackUnlessGliding(*this, *body);
    Invoke("btnoff", kExitButtonDelaySeconds);
}

void VarnManager::btnoff() {
    // The form is read again because this runs a second after TrainExit, by name and without
    // arguments.
    HideTriggerButton(*this, HeroForm(), &Varn_TrigerManager::TrainEnter, "TrainEnter");
}

// ---- bicycle --------------------------------------------------------------------------------

void VarnManager::RewardCycle() {
    CycleEnter();
    LogSdkEventWhenAnalyticsRuns("RewardJet_");
}

void VarnManager::CycleEnter() {
    EntryPicker pick;
    const int cycle = keys::Read(keys::Cycle);
    SceneObject* ridden = pick.Pick(CycleModel, cycle, "CycleModel", keys::Cycle.name);
    SceneObject* parked = pick.Pick(Cycledummy, cycle, "Cycledummy", keys::Cycle.name);
    // Entry 0 is used whichever bicycle is chosen: it is the one whose kinematic state is
    // switched, off here and on again in CycleExit.
    SceneObject* physics = pick.Pick(CycleModel, 0, "CycleModel");
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    if (!pick.AllFit() || ridden == nullptr || body == nullptr || rig == nullptr) return;
    HeroOff(*body, *rig);
    SetKinematic(physics, false);
    // The ridden bicycle takes over the pose of the parked one before it is shown and the parked
    // one hidden, so the player sees a single bicycle. Without a parked entry it starts where it
    // last was.
    if (parked != nullptr) MoveToPose(*ridden, *parked);
    ridden->SetActive(true);
    SetActive(CycleCamera, true);
    PointIndicatorAt(CycleCamera.Get());
    SetActive(CycleControl, true);
    SetActive(parked, false);
    StowPhone();
    ReanchorTraffic(*ridden);
}

void VarnManager::CycleExit() {
    EntryPicker pick;
    const int cycle = keys::Read(keys::Cycle);
    const int form = HeroForm();
    SceneObject* ridden = pick.Pick(CycleModel, cycle, "CycleModel", keys::Cycle.name);
    SceneObject* parked = pick.Pick(Cycledummy, cycle, "Cycledummy", keys::Cycle.name);
    SceneObject* physics = pick.Pick(CycleModel, 0, "CycleModel");
    SceneObject* body = pick.Pick(HeroModel, form, "HeroModel", keys::MyPlayer.name);
    SceneObject* rig = pick.Pick(HeroCamera, form, "HeroCamera", keys::MyPlayer.name);
    if (!pick.AllFit() || ridden == nullptr || body == nullptr || rig == nullptr) return;
    PlaceBeside(*body, *ridden, kBesideBicycle);
    // With the ridden bicycle at (20, 0, 10), the hero is first put at (25, 0, 15) and the parked
    // one at (25, 0, 10), each before stepping aside. The next CycleEnter starts from this new
    // parked pose.
    if (parked != nullptr) PlaceBeside(*parked, *ridden, kParkedBicycleOffset);
    rig->SetActive(true);
    SetActive(parked, true);
    body->SetActive(true);
    ridden->SetActive(false);
    SetActive(CycleCamera, false);
    SetActive(CycleControl, false);
    // This exit switches body and rig on itself without calling HeroOn, so it also has to point
    // the indicator back at the hero's view.
    PointIndicatorAt(HeroView(*rig));
    SetKinematic(physics, true);
    ReanchorTraffic(*body);
    HideTriggerButton(*this, form, &Varn_TrigerManager::CycleEnter, "CycleEnter");
    PhoneButtonBackUnlessGliding(*this, *body);
}

// ---- dinosaur -------------------------------------------------------------------------------

void VarnManager::DinoEnter() {
    EntryPicker pick;
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    SceneObject* dino = DinoModel.Get();
    if (!pick.AllFit() || body == nullptr || rig == nullptr || dino == nullptr) return;
    // Comes after the check, so an entry that cannot go ahead does not reach it.
    ShowInter();
    HeroOff(*body, *rig);
    // The dinosaur appears where the hero stands and takes his whole pose. On the way back
    // DinoExit uses MoveToPosition, handing over the dinosaur's place.
    MoveToPose(*dino, *body);
    SetActive(DinoHub, true);
    dino->SetActive(true);
    PointIndicatorAt(DinoCamera1.Get());
    SetActive(DinoHero, true);
    ReanchorTraffic(*dino);
    StowPhone();
}

void VarnManager::DinoExit() {
    EntryPicker pick;
    auto [body, rig] = PickHero(pick, HeroModel, HeroCamera);
    SceneObject* dino = DinoModel.Get();
    if (!pick.AllFit() || body == nullptr || rig == nullptr || dino == nullptr) return;
    MoveToPosition(*body, *dino);
    HeroOn(*body, *rig);
    dino->SetActive(false);
    SetActive(DinoHero, false);
    PhoneButtonBack();
    ReanchorTraffic(*body);
    SetActive(DinoHub, false);
}

// The strings are the names by which these members are found, so renaming a member here means
// checking whatever refers to it by text.
void VarnManager::RegisterAirRail(TypeBuilder<VarnManager>& type) {
    type.Field("booltraincam", &VarnManager::booltraincam);
    type.Field("boolTrainEngine", &VarnManager::boolTrainEngine);
    type.Field("previous", &VarnManager::previous);
    type.Field("current", &VarnManager::current);
    type.Field("JetModel", &VarnManager::JetModel);
    type.Field("JetHero", &VarnManager::JetHero);
    type.Field("JetControl", &VarnManager::JetControl);
    type.Field("JetControlbtn", &VarnManager::JetControlbtn);
    type.Field("JetCamera", &VarnManager::JetCamera);
    type.Field("JetMarker", &VarnManager::JetMarker);
    type.Field("JetCameraChild", &VarnManager::JetCameraChild);
    type.Field("HeliModel", &VarnManager::HeliModel);
    type.Field("HeliControl", &VarnManager::HeliControl);
    type.Field("HeliControlbtn", &VarnManager::HeliControlbtn);
    type.Field("HeliFireBtn", &VarnManager::HeliFireBtn);
    type.Field("HeliCamera", &VarnManager::HeliCamera);
    type.Field("HeliMarker", &VarnManager::HeliMarker);
    type.Field("HeliCameraChild", &VarnManager::HeliCameraChild);
    type.Field("Helioff", &VarnManager::Helioff);
    type.Field("HeliDamageParticlePos", &VarnManager::HeliDamageParticlePos);
    type.Field("JetDamageParticlePos", &VarnManager::JetDamageParticlePos);
    type.Field("TrainModel", &VarnManager::TrainModel);
    type.Field("TrainModelChild", &VarnManager::TrainModelChild);
    type.Field("TrainCanvas", &VarnManager::TrainCanvas);
    type.Field("TrainControl", &VarnManager::TrainControl);
    type.Field("TrainStartBtn", &VarnManager::TrainStartBtn);
    type.Field("TrainStartLabel", &VarnManager::TrainStartLabel);
    type.Field("TrainStopLabel", &VarnManager::TrainStopLabel);
    type.Field("TrainLiver", &VarnManager::TrainLiver);
    type.Field("TrainNeedle", &VarnManager::TrainNeedle);
    type.Field("TrainSitPlayer", &VarnManager::TrainSitPlayer);
    type.Field("TrainEnterPlayer", &VarnManager::TrainEnterPlayer);
    type.Field("TrainDoor", &VarnManager::TrainDoor);
    type.Field("TrainExitPos", &VarnManager::TrainExitPos);
    type.Field("TrainEnterPos", &VarnManager::TrainEnterPos);
    type.Field("TrainRaceSlider", &VarnManager::TrainRaceSlider);
    type.Field("TrainCamera", &VarnManager::TrainCamera);
    type.Field("TrainEnterCamera", &VarnManager::TrainEnterCamera);
    type.Field("TrainCamPos1", &VarnManager::TrainCamPos1);
    type.Field("TrainCamPos2", &VarnManager::TrainCamPos2);
    type.Field("CycleModel", &VarnManager::CycleModel);
    type.Field("Cycledummy", &VarnManager::Cycledummy);
    type.Field("CycleCamera", &VarnManager::CycleCamera);
    type.Field("CycleControl", &VarnManager::CycleControl);
    type.Field("DinoHub", &VarnManager::DinoHub);
    type.Field("DinoModel", &VarnManager::DinoModel);
    type.Field("DinoHero", &VarnManager::DinoHero);
    type.Field("DinoCamera1", &VarnManager::DinoCamera1);

    type.Operation("RewardJet", &VarnManager::RewardJet);
    type.Operation("JetEnter", &VarnManager::JetEnter);
    type.Operation("jetrewardwait", &VarnManager::jetrewardwait);
    type.Operation("JetExit", &VarnManager::JetExit);
    type.Operation("RewardHeli", &VarnManager::RewardHeli);
    type.Operation("HeliEnter", &VarnManager::HeliEnter);
    type.Operation("HeliExit", &VarnManager::HeliExit);
    type.Operation("TrainEnter", &VarnManager::TrainEnter);
    type.Operation("TrainEngineStart", &VarnManager::TrainEngineStart);
    type.Operation("TrainRace", &VarnManager::TrainRace);
    type.Operation("TrainCameraChange", &VarnManager::TrainCameraChange);
    type.Operation("TrainExit", &VarnManager::TrainExit);
    type.Operation("RewardCycle", &VarnManager::RewardCycle);
    type.Operation("CycleEnter", &VarnManager::CycleEnter);
    type.Operation("CycleExit", &VarnManager::CycleExit);
    type.Operation("DinoEnter", &VarnManager::DinoEnter);
    type.Operation("DinoExit", &VarnManager::DinoExit);
    // This and the three names after it are the strings passed to Invoke in the train methods;
    // each pair must stay spelled the same, or the timed step will not be found.
    type.Operation("EnterInvoke", &VarnManager::EnterInvoke);
    type.Operation("trainstop", &VarnManager::trainstop);
    type.Operation("trainidlesound", &VarnManager::trainidlesound);
    type.Operation("btnoff", &VarnManager::btnoff);
}

}  // namespace varn
