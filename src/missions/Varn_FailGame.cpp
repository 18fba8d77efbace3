/*
 * Plays out a failed drive when a car enters a zone tagged "Fail". OnTriggerEnter clears the
 * shared running flag and starts Failure, a coroutine that shows the banner, waits, then brings
 * the hero back at a spawn point and charges the money. The driving controls go off before the
 * wait; the car, its camera and the level object go off after it.
 */
#include "missions/Varn_FailGame.h"

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/CarSeat.h"
#include "missions/EnterButtons.h"
#include "missions/MissionSteps.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/WorldRig.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace varn {

using namespace mission_steps;

void Varn_FailGame::OnTriggerEnter(Collider& other) {
    if (!Object().CompareTag("Fail") || !other.Object().CompareTag("Cars")) return;
    // Only a running mission can fail; a second zone touched while the first failure plays
    // out would take the money twice.
    if (!Varn_MissionHandler::genericlevel) return;
    Varn_MissionHandler::genericlevel = false;
    StartSequence(Failure());
}

Sequence Varn_FailGame::Failure() {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) co_return;
    const int r = Random::Range(0, kSpawnChoices);
    SetActive(world->CarControl, false);
    SetActive(world->failUI, true);
    co_await WaitSeconds(kBannerSeconds);
    // The world may have been unloaded during the wait, so the earlier pointer is not used again.
    world = WorldRig::Current();
    if (world == nullptr) co_return;
    SetActive(SavedEntry(world->CarModel, keys::Car, "CarModel"), false);
    SetActive(world->CarCamera, false);
    SetActive(world->failUI, false);
    SceneObject* body = HeroBody(*world);
    SceneObject* rig = HeroRig(*world);
    // As in PlaceHero, the pose is set before the body is switched on; a missing spawn point
    // leaves the old pose.
    if (SceneObject* spawn = ListObject(world->HeroPos, r, "HeroPos"); spawn != nullptr && body != nullptr) {
        body->GetTransform().SetPosition(spawn->GetTransform().Position());
        body->GetTransform().SetRotation(spawn->GetTransform().Rotation());
    }
    SetActive(body, true);
    SetActive(rig, true);
    // The form indexes both the car buttons and the seated figures, so form 1 uses entry 1 of
    // each. The key's name goes along for the log when the index falls outside a list.
    const int form = WorldRig::HeroForm();
    if (EnterButtons* buttons = EnterButtons::Current())
        SetActive(ListObject(buttons->Buttons(EnterButtons::Kind::Car), form, "CarEnter", keys::MyPlayer.name), false);
    world->PhoneButtonBack();
    if (CarSeat* seat = CarSeat::Latest()) {
        if (SceneObject* rider =
                ListObject(seat->SeatedFigures(), form, "Varn_CarEnExit.player", keys::MyPlayer.name)) {
            // Taken out of its parent first, so the figure no longer moves or is destroyed with
            // it.
            rider->SetParent(nullptr);
            rider->SetActive(false);
        }
    }
    // The level object may carry this zone: switch it off last, as it ends this sequence.
    WorldRig::PointIndicatorAt(rig != nullptr ? world->HeroView(*rig) : nullptr);
    SetActive(world->MissionFailedUI, true);
    AddMoney(*world, -kPassReward);
    SetActive(world->Missions, true);
    // Steps added later belong above this line, since they may not run once the level object is
    // off.
    SetActive(SavedEntry(world->MissionsLevel, keys::Missions, "MissionsLevel"), false);
}

VARN_REGISTER(Varn_FailGame, Component) {}

}  // namespace varn
