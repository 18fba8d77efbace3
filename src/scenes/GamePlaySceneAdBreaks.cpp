/*
 * Works out from the world manager's current state whether an ad may interrupt play, and lends
 * that check to AdPacing as a plain function pointer. The check is static and looks the manager up
 * on every call, so it keeps no state between calls. Enabling the component installs it and
 * disabling withdraws it.
 */
#include "scenes/GamePlaySceneAdBreaks.h"

#include "missions/Varn_MissionTriger.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "services/AdPacing.h"
#include "world/VarnManager.h"

namespace varn {

namespace {
// An unset reference counts as down, and so does an object whose parent is inactive.
bool Up(const ObjectRef& ref) {
    const SceneObject* object = ref.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

// What the hero is busy with: a vehicle's controls or its boarding view.
constexpr ObjectRef VarnManager::*kBusyViews[] = {
    &VarnManager::CarControl,  &VarnManager::BikeControl,    &VarnManager::HeliControl,   &VarnManager::JetControl,
    &VarnManager::TrainCanvas, &VarnManager::CycleControl,   &VarnManager::DinoHub,       &VarnManager::EnterCamera,
    &VarnManager::CarCamera,   &VarnManager::HeliControlbtn, &VarnManager::JetControlbtn,
};
}  // namespace

bool GamePlaySceneAdBreaks::AtBreak() {
    const VarnManager* world = VarnManager::instance.Get();
    // With no open world there is nothing to interrupt, so a missing manager allows the break.
    if (world == nullptr) return true;
    for (const ObjectRef& level : world->MissionsLevel) {
        if (Up(level)) return false;
    }
    if (Up(world->SceneLoading)) return false;
    if (const Varn_MissionTriger* trigger = Varn_MissionTriger::ins.Get();
        trigger != nullptr && Up(trigger->MissionPanel))
        return false;
    // One active view is enough to refuse.
    for (ObjectRef VarnManager::*view : kBusyViews) {
        if (Up((*world).*view)) return false;
    }
    // The player is being asked about the free ride: nothing full-screen comes over the question.
    if (const Image* offer = world->gameAdsPanel.Get(); offer != nullptr && offer->Object().ActiveInHierarchy())
        return false;
    return true;
}

void GamePlaySceneAdBreaks::OnEnable() {
    AdPacing::SetBreakProbe(&GamePlaySceneAdBreaks::AtBreak);
}

void GamePlaySceneAdBreaks::OnDisable() {
    // Clears the probe only while it is still this one, so a probe installed since by other code
    // survives.
    if (AdPacing::GetBreakProbe() == &GamePlaySceneAdBreaks::AtBreak) AdPacing::SetBreakProbe(nullptr);
}

VARN_REGISTER(GamePlaySceneAdBreaks, Component) {}

}  // namespace varn
