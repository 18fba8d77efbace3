/*
 * Carries out the changes to the open world that missions have in common: switching its objects
 * off, moving the hero to a spawn point, changing the money and restarting the music. The steps
 * keep no state of their own and work on the world passed in, the saved keys and a few live
 * singletons. Lookups may give null, which the SetActive overloads ignore, so a step carries on
 * with whatever is present.
 */
#include "missions/MissionSteps.h"

#include "frontend/Varn_HandleManager.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "missions/WorldRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "services/InterstitialMatching.h"

namespace varn::mission_steps {

void SetActive(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetActive(const ObjectRef& object, bool active) {
    SetActive(object.Get(), active);
}

namespace {
SceneObject* Entry(const std::vector<ObjectRef>& list, int index, const char* name) {
    return ListObject(list, index, name);
}
}  // namespace

// Only the hero form and the car chosen by the saved keys are switched off, while bikes and
// helicopters are covered at entries 0 and 1 and the cycle at entry 0. A vehicle added at a
// further entry needs its own lines here.
void ClearStage(WorldRig& world) {
    Log::Info("Hero");
    SetActive(HeroBody(world), false);
    SetActive(HeroRig(world), false);
    Log::Info("Car");
    SetActive(SavedEntry(world.CarModel, keys::Car, "CarModel"), false);
    SetActive(world.CarCamera, false);
    SetActive(world.CarControl, false);
    Log::Info("Dino");
    SetActive(world.DinoModel, false);
    SetActive(world.DinoHub, false);
    Log::Info("BIke-0");
    SetActive(Entry(world.BikeModelOrg, 0, "BikeModelOrg"), false);
    SetActive(world.BikeCamera, false);
    SetActive(world.BikeControl, false);
    Log::Info("Bike-1");
    SetActive(Entry(world.BikeModelOrg, 1, "BikeModelOrg"), false);
    SetActive(world.BikeCamera, false);
    SetActive(world.BikeControl, false);
    Log::Info("Jet");
    SetActive(world.JetModel, false);
    SetActive(world.JetCamera, false);
    SetActive(world.JetControl, false);
    Log::Info("Heli-0");
    SetActive(Entry(world.HeliModel, 0, "HeliModel"), false);
    SetActive(world.HeliCamera, false);
    SetActive(world.HeliControl, false);
    Log::Info("Heli-1");
    SetActive(Entry(world.HeliModel, 1, "HeliModel"), false);
    SetActive(world.HeliCamera, false);
    SetActive(world.HeliControl, false);
    Log::Info("Cycle");
    SetActive(Entry(world.CycleModel, 0, "CycleModel"), false);
    SetActive(world.CycleCamera, false);
    SetActive(world.CycleControl, false);
    SetActive(world.Missions, false);
}

void HideEnterButtons() {
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    std::vector<ObjectRef>* buttons = hub != nullptr ? hub->EnterButtonsOf(WorldRig::HeroForm()) : nullptr;
    // The list is null without a manager, and may be null for the form; either way there is
    // nothing to hide.
    if (buttons == nullptr) return;
    for (const ObjectRef& button : *buttons) SetActive(button, false);
}

SceneObject* HeroBody(WorldRig& world) {
    return SavedEntry(world.HeroModel, keys::MyPlayer, "HeroModel");
}

SceneObject* HeroRig(WorldRig& world) {
    return SavedEntry(world.HeroCamera, keys::MyPlayer, "HeroCamera");
}

void PlaceHero(WorldRig& world, int choices, bool activate) {
    // The draw follows `choices`, not the size of HeroPos. If the drawn entry is missing, the body
    // keeps its old pose but is still activated when asked.
    const int p = Random::Range(0, choices);
    SceneObject* body = HeroBody(world);
    SceneObject* rig = HeroRig(world);
    SceneObject* spawn = ListObject(world.HeroPos, p, "HeroPos");
    // The pose is set before the body is switched on, so the hero does not appear at the old place
    // first.
    if (body != nullptr && spawn != nullptr) {
        body->GetTransform().SetPosition(spawn->GetTransform().Position());
        body->GetTransform().SetRotation(spawn->GetTransform().Rotation());
    }
    if (activate) {
        SetActive(body, true);
        SetActive(rig, true);
    }
    WorldRig::PointIndicatorAt(rig != nullptr ? world.HeroView(*rig) : nullptr);
}

void AddMoney(WorldRig& world, int amount) {
    // A negative amount is a charge: a failed mission passes -100 along the same path as the +100
    // of a pass.
    keys::Purse::AddBoth(amount, amount);
    world.DollarAdd();
}

void CollectCash(WorldRig& world) {
    SetActive(world.Cash, true);
    keys::Purse::AddBoth(kPickupReward, kPickupReward);
    world.DollarAdd();
}

void ResumeWorldMusic(WorldRig& world) {
    AudioSource* music = world.GamePlaysource.Get();
    if (music == nullptr) return;
    music->Object().SetActive(true);
    // The source can still be inactive after its object is switched on, through an inactive parent
    // or its own disabled state, so this is checked before playing.
    if (music->IsActiveAndEnabled()) music->Play();
}

void ClearMissionLoading() {
    if (InterstitialMatching* matcher = InterstitialMatching::ins.Get()) matcher->missionloading = false;
}

}  // namespace varn::mission_steps
