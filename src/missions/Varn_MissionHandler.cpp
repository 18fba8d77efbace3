/*
 * Carries a driving or flying mission from the moment its level object is enabled to the hero's
 * return to the city. OnEnable raises the class-level flags and music, then LevelStart reads the
 * saved mission number and branches to the car, helicopter or speed set-up. The car set-up saves
 * the index it draws, and Update and offmission find the same car again through that saved key. In
 * the speed challenge Update adds up driving time while `boolspeed` is set; a pass goes through
 * speedmissioncomplete, which schedules offmission to restore the world and pay the reward.
 */
#include "missions/Varn_MissionHandler.h"

#include <cstdio>

#include "frontend/Varn_HandleManager.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/CarSeat.h"
#include "missions/MissionSteps.h"
#include "missions/WorldRig.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/flight/HelicopterController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace varn {

using namespace mission_steps;

Ref<Varn_MissionHandler> Varn_MissionHandler::Instance;
bool Varn_MissionHandler::genericlevel = false;
bool Varn_MissionHandler::boolspeed = false;

// Only the two flags are reset; `Instance` is replaced when the next handler is enabled.
void Varn_MissionHandler::ResetClassState() {
    genericlevel = false;
    boolspeed = false;
}

// `Instance` and `genericlevel` are set before LevelStart, so whatever boarding sets off already
// finds a running mission.
void Varn_MissionHandler::OnEnable() {
    Instance = Ref<Varn_MissionHandler>(this);
    genericlevel = true;
    if (WorldRig* world = WorldRig::Current()) {
        if (AudioSource* music = world->GamePlaysource.Get()) music->Object().SetActive(false);
    }
    // A level without a `clip` of its own plays whatever the source already holds.
    if (AudioSource* music = source.Get()) {
        if (clip) music->clip = clip;
        if (music->IsActiveAndEnabled()) music->Play();
    }
    LevelStart();
}

// The saved number picks the branch: 1, 2, 3, 6 and 7 drive a route, 0 flies, 9 is the speed
// challenge. Numbers 4, 5 and 8 match no branch, so for them only the pickups are laid out; a
// number above 9 returns before even that.
void Varn_MissionHandler::LevelStart() {
    missionno = keys::Read(keys::Missions);
    if (missionno > kLastMission) return;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    RestorePickups(Object());
    if (IsCarRoute(missionno)) {
        if (CarSetUp(*world)) Board(*world);
    } else if (missionno == kHelicopterMission) {
        HelicopterSetUp(*world);
    } else if (missionno == kSpeedMission) {
        // Leaving before `boolspeed` is raised means a scene without the drawn car does not start
        // the challenge's timer.
        if (!CarSetUp(*world)) return;
        // Every attempt starts from zero, not only the one after a pass.
        timer = 0.0f;
        boolspeed = true;
        SetActive(SpeedMission, true);
        ShowTimer();
        Board(*world);
    }
}

// The cash collected on an earlier run of this level (deactivated as it was picked up) is laid
// out again, so a replayed mission has all of it back.
void Varn_MissionHandler::RestorePickups(SceneObject& level) {
    // Searches the whole tree below `level`, going into a child whether or not it is tagged or
    // active, so cash nested in groups is found too. `level` itself is not tested.
    for (int i = 0; i < level.ChildCount(); ++i) {
        SceneObject& child = *level.Child(i);
        if (child.CompareTag("Cash")) child.SetActive(true);
        RestorePickups(child);
    }
}

// False when the scene has no car for the drawn index (nothing is boarded then).
bool Varn_MissionHandler::CarSetUp(WorldRig& world) {
    // Clearing comes first, so it cannot switch off what the steps below switch on.
    offobject();
    // The index is kept in `rand` for the parallel lists used here and in Board, and saved under
    // keys::Car for the later SavedEntry lookups. Both must hold the same number, or the seat,
    // door and camera pose would belong to another car.
    rand = Random::Range(0, kMissionCars);
    keys::Write(keys::Car, rand);
    SceneObject* car = ListObject(world.CarModel, rand, "CarModel", keys::Car.name);
    if (car == nullptr) return false;
    // The car is moved while still being set up, before SetActive, so it comes up at the start
    // point. Without `CarPos` it stays where it stands.
    if (SceneObject* start = CarPos.Get()) {
        car->GetTransform().SetPosition(start->GetTransform().Position());
        car->GetTransform().SetRotation(start->GetTransform().Rotation());
    }
    car->SetActive(true);
    // The level's whole-number framing overwrites the camera's without a check, so a level must
    // supply both values: left at their default, the camera gets 0 for each.
    if (SceneObject* cameraObject = world.CarCamera.Get()) {
        if (auto* camera = cameraObject->GetComponentInChildren<CarChaseCamera>(true)) {
            camera->distance = static_cast<float>(distance);
            camera->height = static_cast<float>(height);
        }
    }
    world.CarCameraAssign();
    if (SceneObject* enterCamera = world.EnterCamera.Get()) {
        if (SceneObject* pose = ListObject(world.EnterCamPos, rand, "EnterCamPos", keys::Car.name)) {
            enterCamera->GetTransform().SetPosition(pose->GetTransform().Position());
            enterCamera->GetTransform().SetRotation(pose->GetTransform().Rotation());
        }
        enterCamera->SetActive(true);
    }
    if (SceneObject* door = ListObject(world.LeftDoorModel, rand, "LeftDoorModel", keys::Car.name)) {
        if (auto* collider = door->GetComponent<SphereCollider>()) collider->SetEnabled(false);
    }
    if (auto* animator = car->GetComponent<Animator>()) {
        animator->SetEnabled(true);
        animator->SetBool("dooropen", true);
    }
    world.AudioPlay(kDoorSound);
    if (Varn_HandleManager* hub = Varn_HandleManager::ins.Get()) {
        for (const ObjectRef& control : hub->MissionCarControl) SetActive(control, false);
    }
    // Only the car itself is required; a missing camera, pose, door, animator or hub skips its own
    // step and the mission still starts.
    return true;
}

// Reads `rand`, so CarSetUp must have succeeded first.
void Varn_MissionHandler::Board(WorldRig& world) {
    SceneObject* seat = ListObject(world.CarEnterModel, rand, "CarEnterModel", keys::Car.name);
    if (seat == nullptr) return;
    if (auto* sequence = seat->GetComponent<CarSeat>()) sequence->EnterSeat();
}

// A filled `CourseRings` list wins over the children of `CarPos`. In the fallback the loop stops
// at whichever ends first: 12 children show the first ten, 7 children show all seven.
void Varn_MissionHandler::ShowCourse() {
    if (!CourseRings.empty()) {
        for (const ObjectRef& ring : CourseRings) SetActive(ring, true);
        return;
    }
    if (SceneObject* course = CarPos.Get()) {
        for (int ring = 0; ring < kCourseRings && ring < course->ChildCount(); ++ring)
            course->Child(ring)->SetActive(true);
    }
}

// Unlike the car, the helicopter is a fixed entry, not a drawn one. Its pose and effective height
// are set before HeliEnter, which takes over from there.
void Varn_MissionHandler::HelicopterSetUp(WorldRig& world) {
    offobject();
    keys::Write(keys::Heli, kMissionHelicopter);
    ShowCourse();
    SetActive(HeroBody(world), false);
    SetActive(HeroRig(world), false);
    SceneObject* heli = ListObject(world.HeliModel, kMissionHelicopter, "HeliModel");
    if (heli == nullptr) return;
    if (SceneObject* start = otherpos.Get()) {
        heli->GetTransform().SetPosition(start->GetTransform().Position());
        heli->GetTransform().SetRotation(start->GetTransform().Rotation());
    }
    heli->SetActive(true);
    if (auto* flight = heli->GetComponent<HelicopterController>()) flight->effectiveHeight = kMissionHeliHeight;
    world.HeliEnter();
}

void Varn_MissionHandler::Update() {
    if (!boolspeed) return;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    // Repeated on every frame of the challenge, so the entry is hidden again if something else
    // shows it.
    SetActive(SavedEntry(world->CarShoot, keys::Car, "CarShoot"), false);
    SceneObject* car = SavedEntry(world->CarModel, keys::Car, "CarModel");
    auto* controller = car != nullptr ? car->GetComponent<CarController>() : nullptr;
    // Time counts only strictly above the threshold, and slowing down pauses the total without
    // clearing it: 6 s fast, a slow stretch, then 5 s fast makes 11 s and passes on the way.
    if (controller != nullptr && controller->speed > kSpeedThreshold) {
        timer += Time::DeltaTime();
        ShowTimer();
        if (timer > kSpeedSeconds) {
            speedmissioncomplete();
            // Lowering the flag makes the next Update return at once, so the pass is scheduled a
            // single time.
            boolspeed = false;
            SetActive(SpeedMission, false);
            timer = 0.0f;
        }
        return;
    }
    ShowTimer();
}

// Shows one decimal, rounded, so 3.27 reads "Timer:3.3" and 9.96 already reads "Timer:10.0"
// although the challenge still needs more than 10 s.
void Varn_MissionHandler::ShowTimer() {
    Text* label = Levelspeedtext.Get();
    if (label == nullptr) return;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(timer));
    // The label is rewritten every frame of the challenge: reuse its buffer.
    label->text.assign("Timer:");
    label->text.append(digits);
}

// The banner and music are those of `Instance`, while the delayed call is made on this object. The
// fade and banner stay up until offmission removes them.
void Varn_MissionHandler::speedmissioncomplete() {
    Varn_MissionHandler* running = Instance.Get();
    if (running == nullptr) return;
    SetActive(running->CompleteMission, true);
    if (WorldRig* world = WorldRig::Current()) SetActive(world->fadeimage, true);
    if (AudioSource* music = running->source.Get()) music->Stop();
    Invoke("offmission", kEndDelaySeconds);
}

void Varn_MissionHandler::offmission() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SetActive(world->fadeimage, false);
    PlaceHero(*world, 4, true);
    // Lowered before the car and its controls go, because leaving the vehicle while the flag is
    // set counts as failing the mission.
    genericlevel = false;
    // Level and car are looked up by their saved keys, not by `missionno` and `rand`, so both keys
    // must still name the running mission when the delay ends.
    SetActive(SavedEntry(world->MissionsLevel, keys::Missions, "MissionsLevel"), false);
    SetActive(SavedEntry(world->CarModel, keys::Car, "CarModel"), false);
    SetActive(world->CarCamera, false);
    SetActive(world->CarControl, false);
    if (Varn_MissionHandler* running = Instance.Get()) SetActive(running->CompleteMission, false);
    SetActive(world->MobileBtn, true);
    ResumeWorldMusic(*world);
    HideEnterButtons();
    SetActive(world->MissionPassedUI, true);
    AddMoney(*world, kPassReward);
    ClearMissionLoading();
    SetActive(world->Missions, true);
}

void Varn_MissionHandler::offobject() {
    if (WorldRig* world = WorldRig::Current()) ClearStage(*world);
}

// The two flags are static and so cannot be registered through a member pointer as fields; they go
// through accessors, and setting one on any handler changes it for all of them.
VARN_REGISTER(Varn_MissionHandler, Component) {
    type.Field("CarPos", &Varn_MissionHandler::CarPos);
    type.Field("CourseRings", &Varn_MissionHandler::CourseRings);
    type.Field("otherpos", &Varn_MissionHandler::otherpos);
    type.Field("source", &Varn_MissionHandler::source);
    type.Field("CompleteMission", &Varn_MissionHandler::CompleteMission);
    type.Field("SpeedMission", &Varn_MissionHandler::SpeedMission);
    type.Field("Levelspeedtext", &Varn_MissionHandler::Levelspeedtext);
    type.Field("distance", &Varn_MissionHandler::distance);
    type.Field("height", &Varn_MissionHandler::height);
    type.Field("timer", &Varn_MissionHandler::timer);
    type.Field("missionno", &Varn_MissionHandler::missionno);
    type.Field("rand", &Varn_MissionHandler::rand);
    type.Property("genericlevel", &Varn_MissionHandler::GenericLevel, &Varn_MissionHandler::SetGenericLevel);
    type.Property("boolspeed", &Varn_MissionHandler::BoolSpeed, &Varn_MissionHandler::SetBoolSpeed);
    type.Operation("LevelStart", &Varn_MissionHandler::LevelStart);
    type.Operation("speedmissioncomplete", &Varn_MissionHandler::speedmissioncomplete);
    type.Operation("offmission", &Varn_MissionHandler::offmission);
    type.Operation("offobject", &Varn_MissionHandler::offobject);
    type.Instance(&Varn_MissionHandler::Instance);
}

}  // namespace varn
