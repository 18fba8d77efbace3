/*
 * Runs a shooting mission as a chain of delayed steps with two possible ends. OnEnable resets the
 * state and calls the starter for the saved mission number, which clears the stage, spawns the
 * targets and places the hero. The intro then goes from heroon to oncam to onherocam, which hands
 * over the hero's rig and lets the fighters loose. Count leads to MissionComplete and, after a
 * delay, to off; Update watches for the hero's death and leads to Fail. `passing_` and `failing_`
 * keep one end from starting during the other, and OnDisable undoes the level's changes to
 * controls and targets.
 */
#include "missions/Varn_ShotLevel.h"

#include "frontend/Varn_HandleManager.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/MissionSteps.h"
#include "missions/ShotLevelGuards.h"
#include "missions/TemplateObject.h"
#include "missions/WorldRig.h"
#include "packages/ai/AIController.h"
#include "packages/character/HealthComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace varn {

using namespace mission_steps;

Ref<Varn_ShotLevel> Varn_ShotLevel::instance;
int Varn_ShotLevel::number = 0;
bool Varn_ShotLevel::shootlevel = false;

void Varn_ShotLevel::ResetClassState() {
    number = 0;
    shootlevel = false;
}

namespace {
// The hero's on-foot controls a shooting level hides.
constexpr int kHiddenControls[] = {0, 1, 2, 3, 4, 7, 8, 9, 11, 12, 13};
}  // namespace

// Returns string literals, so the pointer stays valid and is never null; an index without an
// objective gives an empty string.
const char* Varn_ShotLevel::ObjectiveText(int mission) {
    switch (mission) {
        case 8:
            return "Shoot All Gangster";
        case 5:
            return "Shoot All HeliCopter";
        case 4:
            return "Shoot All Vehicles";
        default:
            return "";
    }
}

void Varn_ShotLevel::OnEnable() {
    number = 0;
    missionno = keys::Read(keys::Missions);
    instance = Ref<Varn_ShotLevel>(this);
    shootlevel = true;
    // The same level object can be enabled again after an earlier attempt, so the outcome flags
    // start afresh. `running_` tells OnDisable that there is something to undo.
    passing_ = false;
    failing_ = false;
    running_ = true;
    if (WorldRig* world = WorldRig::Current()) {
        if (AudioSource* music = world->GamePlaysource.Get()) music->Stop();
    }
    if (AudioSource* music = source.Get()) {
        if (clip) music->clip = clip;
        if (music->IsActiveAndEnabled()) music->Play();
    }
    if (missionno == 4) {
        Shottingstart();
    } else if (missionno == 5) {
        Helishootlevel();
    } else if (missionno == 8) {
        ShootingGangster();
    }
}

// The count is not zeroed here, unlike in the other two starters; OnEnable has already done it.
void Varn_ShotLevel::Shottingstart() {
    offobject();
    SpawnTargets();
    heroon();
}

void Varn_ShotLevel::Helishootlevel() {
    offobject();
    SpawnTargets();
    number = 0;
    heroon();
}

void Varn_ShotLevel::ShootingGangster() {
    offobject();
    SpawnTargets();
    number = 0;
    heroon();
}

void Varn_ShotLevel::offobject() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    ClearStage(*world);
    HideEnterButtons();
    // The fight corner's brawlers stand in the field of fire; they wait for the level's end.
    SetActive(world->Enemies, false);
}

// Clearing the list only forgets earlier copies; destroying them is the job of RemoveLeftTargets.
// Unset poses and failed copies are skipped, so the list can be shorter than `VehiclePos`: six
// entries with one unset give at most five targets.
void Varn_ShotLevel::SpawnTargets() {
    spawned_.clear();
    for (const ObjectRef& entry : VehiclePos) {
        SceneObject* pose = entry.Get();
        if (pose == nullptr) continue;
        SceneObject* copy =
            TemplateObject::Copy(ShootObject, pose->GetTransform().Position(), pose->GetTransform().Rotation());
        if (copy == nullptr) continue;
        spawned_.push_back(copy->Self());
        // Armed targets wait for the intro camera to end before they fight.
        if (auto* ai = copy->GetComponent<AIController>()) ai->SetEnabled(false);
    }
}

// Puts the hero on foot at the start and begins the intro. Without `PlayerPos` the body is
// switched on where it stands.
void Varn_ShotLevel::heroon() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SceneObject* body = HeroBody(*world);
    if (body != nullptr) {
        if (SceneObject* start = PlayerPos.Get()) {
            body->GetTransform().SetPosition(start->GetTransform().Position());
            body->GetTransform().SetRotation(start->GetTransform().Rotation());
        }
        body->SetActive(true);
    }
    SetActive(world->shottinghand1, true);
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    // The control list depends on the hero's current form and may be short, hence the index test:
    // with ten entries, 11, 12 and 13 are passed over.
    if (std::vector<ObjectRef>* controls = hub != nullptr ? hub->GenericControlOf(WorldRig::HeroForm()) : nullptr) {
        for (int entry : kHiddenControls) {
            if (IndexFits(controls->size(), entry)) SetActive((*controls)[static_cast<std::size_t>(entry)], false);
        }
    }
    // In a shooting mission the hero's rig is left for onherocam to switch on, once the intro
    // camera is done; for any other number there is no intro and the rig comes on at once.
    if (IsShootingLevel(missionno)) {
        SetActive(Cam, true);
        Invoke("oncam", kIntroCameraSeconds);
    } else {
        SetActive(HeroRig(*world), true);
    }
    SetActive(world->Missions, false);
}

// Second step of the intro, 5 s after heroon. The panel stays for 3 s more, so control passes to
// the player 8 s after the start.
void Varn_ShotLevel::oncam() {
    SetActive(panel, true);
    if (Text* label = objective.Get(); label != nullptr && IsShootingLevel(missionno))
        label->text = ObjectiveText(missionno);
    Invoke("onherocam", kObjectiveSeconds);
}

// Last step of the intro. The targets are released only here, after the hero's rig is on, so the
// player is not shot at while still watching the camera.
void Varn_ShotLevel::onherocam() {
    SetActive(panel, false);
    SetActive(Cam, false);
    if (WorldRig* world = WorldRig::Current()) SetActive(HeroRig(*world), true);
    ReleaseFighters();
}

// An entry may be gone by now, and targets without an AIController have nothing to enable; both
// are passed over. The guards are found on the level object itself, not in `spawned_`.
void Varn_ShotLevel::ReleaseFighters() {
    for (const ObjectRef& entry : spawned_) {
        SceneObject* copy = entry.Get();
        if (auto* ai = copy != nullptr ? copy->GetComponent<AIController>() : nullptr) ai->SetEnabled(true);
    }
    if (auto* guards = Object().GetComponent<ShotLevelGuards>()) guards->Release();
}

// Static, so a caller needs no level at hand; the level enabled last receives the pass. The limit
// itself is not enough: with a limit of 4 the fifth kill passes the level.
void Varn_ShotLevel::Count(int limit) {
    if (!shootlevel) return;
    number += 1;
    if (number <= limit) return;
    if (Varn_ShotLevel* level = instance.Get()) level->MissionComplete();
}

// Kills beyond the limit while the pass is pending would each schedule another pass and pay
// again: the first one ends the level.
void Varn_ShotLevel::MissionComplete() {
    if (passing_) return;
    // Also holds off Update and Fail, so a hero who dies during the delay does not turn a pass
    // into a failure.
    passing_ = true;
    if (WorldRig* world = WorldRig::Current()) {
        SetActive(world->MissionsComplete, true);
        SetActive(world->fadeimage, true);
    }
    Invoke("off", kEndDelaySeconds);
}

// Closes a passed level: clears the banner, puts the hero back, pays the reward and shows the
// mission markers again.
void Varn_ShotLevel::off() {
    passing_ = false;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SetActive(world->MissionsComplete, false);
    SetActive(world->fadeimage, false);
    PlaceHero(*world, kSpawnChoices, false);
    // Must be lowered before the object is switched off below, because OnDisable takes a raised
    // flag to mean that the level ended without a pass.
    shootlevel = false;
    if (AudioSource* music = source.Get()) music->Stop();
    ResumeWorldMusic(*world);
    SetActive(world->MobileBtn, true);
    number = 0;
    // Switching the object off brings in OnDisable, which gives back the foot controls and removes
    // the remaining targets.
    Object().SetActive(false);
    SetActive(world->MissionPassedUI, true);
    AddMoney(*world, kPassReward);
    ClearMissionLoading();
    SetActive(world->Missions, true);
}

// Only the level held in `instance` polls the hero's health, and not once an outcome is pending. A
// hero without a HealthComponent cannot fail the level this way.
void Varn_ShotLevel::Update() {
    if (!shootlevel || passing_ || failing_ || instance.Get() != this) return;
    WorldRig* world = WorldRig::Current();
    SceneObject* body = world != nullptr ? HeroBody(*world) : nullptr;
    const auto* health = body != nullptr ? body->GetComponent<HealthComponent>() : nullptr;
    if (health != nullptr && health->IsDead()) Fail();
}

// The guards repeat those of Update because this is also registered as an operation and can be
// called directly. `failing_` stays set until OnDisable.
void Varn_ShotLevel::Fail() {
    if (!shootlevel || passing_ || failing_) return;
    failing_ = true;
    Log::Info("ShootLevelFailed");
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SetActive(world->failUI, true);
    world->LeaveMission();
}

void Varn_ShotLevel::OnDisable() {
    // Leaving the scene takes everything with it; only a level switched off in play ends.
    if (Object().IsDestroyRequested() || !running_) return;
    running_ = false;
    // Drops any pending oncam, onherocam or off; a late one would bring the intro camera or the
    // pass screen up after the level has ended.
    CancelInvoke();
    SetActive(Cam, false);
    SetActive(panel, false);
    RestoreFootControls();
    RemoveLeftTargets();
    ReviveHero();
    failing_ = false;
    // After a pass, off has already lowered the flag, stopped the music and reset the count, so
    // nothing is left to do.
    if (!shootlevel) return;
    // Failed, or switched off from outside: the level ends without a pass.
    shootlevel = false;
    number = 0;
    if (AudioSource* music = source.Get()) music->Stop();
    if (WorldRig* world = WorldRig::Current()) ResumeWorldMusic(*world);
}

// The counterpart of offobject and heroon: it walks the same kHiddenControls list, so an index
// added there is both hidden and shown again. The controls are switched on whatever their state
// was before the level.
void Varn_ShotLevel::RestoreFootControls() {
    WorldRig* world = WorldRig::Current();
    if (world != nullptr) {
        SetActive(world->shottinghand2, false);
        SetActive(world->shottinghand1, true);
        SetActive(world->Enemies, true);
    }
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    std::vector<ObjectRef>* controls = hub != nullptr ? hub->GenericControlOf(WorldRig::HeroForm()) : nullptr;
    if (controls == nullptr) return;
    for (int entry : kHiddenControls) {
        if (IndexFits(controls->size(), entry)) SetActive((*controls)[static_cast<std::size_t>(entry)], true);
    }
}

// Copies already due for destruction are left alone, so none is destroyed twice.
void Varn_ShotLevel::RemoveLeftTargets() {
    Engine& engine = Object().OwnerEngine();
    for (const ObjectRef& entry : spawned_) {
        if (SceneObject* copy = entry.Get(); copy != nullptr && !copy->IsDestroyRequested()) engine.Destroy(*copy);
    }
    spawned_.clear();
}

// Only a dead hero is reset; a wounded one keeps the health he has.
void Varn_ShotLevel::ReviveHero() {
    WorldRig* world = WorldRig::Current();
    SceneObject* body = world != nullptr ? HeroBody(*world) : nullptr;
    auto* health = body != nullptr ? body->GetComponent<HealthComponent>() : nullptr;
    if (health != nullptr && health->IsDead()) health->ResetHealth();
}

// The names handed to Invoke, "oncam", "onherocam" and "off", are registered here and must be
// changed together with those calls. `IsFailing` has no setter, so it can only be read.
VARN_REGISTER(Varn_ShotLevel, Component) {
    type.Field("VehiclePos", &Varn_ShotLevel::VehiclePos);
    type.Field("PlayerPos", &Varn_ShotLevel::PlayerPos);
    type.Field("source", &Varn_ShotLevel::source);
    type.Field("missionno", &Varn_ShotLevel::missionno);
    type.Field("ShootObject", &Varn_ShotLevel::ShootObject);
    type.Field("Cam", &Varn_ShotLevel::Cam);
    type.Field("panel", &Varn_ShotLevel::panel);
    type.Field("objective", &Varn_ShotLevel::objective);
    type.Property("shootlevel", &Varn_ShotLevel::ShootLevel, &Varn_ShotLevel::SetShootLevel);
    type.Property("number", &Varn_ShotLevel::Number, &Varn_ShotLevel::SetNumber);
    type.Operation("Shottingstart", &Varn_ShotLevel::Shottingstart);
    type.Operation("Helishootlevel", &Varn_ShotLevel::Helishootlevel);
    type.Operation("ShootingGangster", &Varn_ShotLevel::ShootingGangster);
    type.Operation("MissionComplete", &Varn_ShotLevel::MissionComplete);
    type.Operation("off", &Varn_ShotLevel::off);
    type.Operation("Fail", &Varn_ShotLevel::Fail);
    type.Property("IsFailing", &Varn_ShotLevel::IsFailing);
    type.Operation("oncam", &Varn_ShotLevel::oncam);
    type.Operation("onherocam", &Varn_ShotLevel::onherocam);
    type.Instance(&Varn_ShotLevel::instance);
}

}  // namespace varn
