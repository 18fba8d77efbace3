/*
 * Reacts to the volumes its object enters: cash pays at once, while the finish ends the flight in
 * two stages. OnTriggerEnter shows the banner and the fade and sets `passing_`; after the delay,
 * offmission brings the hero back and pays the reward. Each stage looks up the world and the
 * mission handler afresh, since they may have changed during the delay.
 */
#include "missions/Varn_CompleteTask.h"

#include "frontend/Varn_PSystem.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/MissionSteps.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/WorldRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace varn {

using namespace mission_steps;

void Varn_CompleteTask::OnTriggerEnter(Collider& other) {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    SceneObject& entering = other.Object();
    if (entering.CompareTag("Cash")) {
        const int k = Random::Range(0, kCoinBursts);
        if (Varn_PSystem* effects = Varn_PSystem::ins.Get())
            effects->SpawnCoin(k, GetTransform().Position(), Quat::Identity());
        // Switched off before the payment, so that the same pickup does not pay again on a later
        // touch.
        entering.SetActive(false);
        CollectCash(*world);
        return;
    }
    if (!entering.CompareTag("MissionComplete")) return;
    // Once the finish is reached the pass is under way; touching it again (or a second
    // finish volume) must not pay the flight twice.
    if (passing_) return;
    Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get();
    if (mission != nullptr) {
        SetActive(mission->CompleteMission, true);
        if (AudioSource* music = mission->source.Get()) music->Stop();
    }
    SetActive(world->fadeimage, true);
    passing_ = true;
    // The delayed call goes by name, so this string must match the operation registered at the
    // end.
    Invoke("offmission", kEndDelaySeconds);
}

void Varn_CompleteTask::offmission() {
    // Cleared ahead of the early returns, so that a later finish is accepted even if this call
    // stops short.
    passing_ = false;
    if (keys::Read(keys::Missions) != Varn_MissionHandler::kHelicopterMission) return;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    Varn_MissionHandler::genericlevel = false;
    world->HeliExit();
    SetActive(world->fadeimage, false);
    PlaceHero(*world, 4, true);
    // The level is found by the saved mission number, which is still 0 here, so entry 0 is
    // switched off.
    SetActive(SavedEntry(world->MissionsLevel, keys::Missions, "MissionsLevel"), false);
    if (Varn_MissionHandler* mission = Varn_MissionHandler::Instance.Get()) SetActive(mission->CompleteMission, false);
    HideEnterButtons();
    SetActive(world->MissionPassedUI, true);
    AddMoney(*world, kPassReward);
    SetActive(world->gamesound, true);
    SetActive(world->Missions, true);
}

VARN_REGISTER(Varn_CompleteTask, Component) {
    type.Operation("offmission", &Varn_CompleteTask::offmission);
}

}  // namespace varn
