/*
 * Keeps the shown creature model, the saved choice and one of two buttons in step: continue for a
 * playable creature, unlock for a locked one. OnEnable restores the saved choice,
 * CharacterSelection replaces it, and PlayerSelectionNextRewarded writes the unlock flag and
 * rebuilds the offer from it. playerInfo_ carries the current creature from the first two to the
 * third, so an unlock applies to the creature last chosen or restored. PlayerSelectionNext leaves
 * through a timed loading screen, PlayerSelectionBack at once.
 */
#include "animalmode/MorvaPlayerSelection.h"

#include <string>

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "services/AdsManager.h"

namespace varn {
namespace {

void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

// Out-of-range indexes and empty references both end as null: with four entries, index 4 gives
// null, so callers need only one test.
SceneObject* Entry(const std::vector<ObjectRef>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

VARN_REGISTER(MorvaPlayerSelection, Component) {
    type.Field("SelectedPlayer", &MorvaPlayerSelection::SelectedPlayer);
    type.Field("Players", &MorvaPlayerSelection::Players);
    type.Field("RewardButtons", &MorvaPlayerSelection::RewardButtons);
    type.Field("NextBtn", &MorvaPlayerSelection::NextBtn);
    type.Field("RewardedBtn", &MorvaPlayerSelection::RewardedBtn);
    type.Field("loadingSelection", &MorvaPlayerSelection::loadingSelection);
    type.Field("characterSelection", &MorvaPlayerSelection::characterSelection);
    type.Field("ButtonPos", &MorvaPlayerSelection::ButtonPos);
    type.Property("PlayerInfo", &MorvaPlayerSelection::PlayerInfo);
    type.Operation("CharacterSelection", &MorvaPlayerSelection::CharacterSelection);
    type.Operation("PlayerSelectionNext", &MorvaPlayerSelection::PlayerSelectionNext);
    type.Operation("PlayerUnlockByVideo", &MorvaPlayerSelection::PlayerUnlockByVideo);
    type.Operation("PlayerSelectionNextRewarded", &MorvaPlayerSelection::PlayerSelectionNextRewarded);
    type.Operation("PlayerSelectionBack", &MorvaPlayerSelection::PlayerSelectionBack);
}

// Testing the name first keeps Read from being called with a nameless key. A named key counts as
// unlocked only at the value 1.
bool MorvaPlayerSelection::Unlocked(int creature) {
    const keys::IntKey key = keys::CreatureUnlockKey(creature);
    // Creature 3, and any number without an unlock key, is always playable.
    return key.name == nullptr || keys::Read(key) == 1;
}

// The position is set after the reparenting, so the button ends on its ButtonPos entry whatever
// the change of parent did to it. Without such an entry it is not moved.
void MorvaPlayerSelection::Attach(const ObjectRef& button, int creature) {
    SceneObject* object = button.Get();
    SceneObject* model = Entry(SelectedPlayer, creature);
    if (!object) return;
    if (model) object->SetParent(model);
    if (SceneObject* pos = Entry(ButtonPos, creature))
        object->GetTransform().SetPosition(pos->GetTransform().Position());
}

// Hides all models before showing one, so the call works from any earlier state. A number without
// a model leaves none shown.
void MorvaPlayerSelection::ShowOnly(int creature) {
    for (const ObjectRef& model : SelectedPlayer) SetActive(model, false);
    if (SceneObject* model = Entry(SelectedPlayer, creature)) model->SetActive(true);
}

void MorvaPlayerSelection::OfferContinue(int creature) {
    Attach(NextBtn, creature);
    SetActive(NextBtn, true);
    SetActive(RewardedBtn, false);
}

void MorvaPlayerSelection::OfferUnlock(int creature) {
    SetActive(NextBtn, false);
    Attach(RewardedBtn, creature);
    SetActive(RewardedBtn, true);
}

void MorvaPlayerSelection::OnEnable() {
    if (keys::Read(keys::IstPlayer) == 0) {
        // Creature 3 needs no unlock, so a first visit opens on a playable creature. Setting
        // IstPlayer keeps later visits from overwriting the player's own choice.
        keys::Write(keys::MyPlayer, kFirstVisitCreature);
        keys::Write(keys::IstPlayer, 1);
    }
    int creature = keys::Read(keys::MyPlayer);
    // The replacement is local: a stored 7 shows creature 0, and the store keeps its 7 until a
    // creature is picked.
    if (creature < 0 || creature >= kCreatureCount) {
        // Shared with the open world's hero form: a damaged store shows creature 0.
        Log::Error("MorvaPlayerSelection: saved \"MyPlayer\" = " + std::to_string(creature) +
                   " is outside the creatures (5); creature 0 is shown");
        creature = 0;
    }
    playerInfo_ = creature;
    if (SceneObject* model = Entry(SelectedPlayer, creature)) model->SetActive(true);
    if (Unlocked(creature)) {
        OfferContinue(creature);
        return;
    }
    SetActive(NextBtn, false);
    SceneObject* button = RewardedBtn.Get();
    if (creature == 1 && button) {
        if (SceneObject* model = Entry(SelectedPlayer, 1)) button->SetParent(model);
    }
    if (SceneObject* pos = Entry(ButtonPos, creature); pos && button) {
        button->GetTransform().SetPosition(pos->GetTransform().Position());
    }
    SetActive(RewardedBtn, true);
    ShowOnly(creature);
}

void MorvaPlayerSelection::CharacterSelection(int PlayerNo) {
    keys::Write(keys::MyPlayer, PlayerNo);
    playerInfo_ = PlayerNo;
    Log::Info("PlayerInfo_1::" + std::to_string(PlayerNo));
    if (Unlocked(PlayerNo)) {
        OfferContinue(PlayerNo);
    } else {
        OfferUnlock(PlayerNo);
    }
    ShowOnly(PlayerNo);
}

void MorvaPlayerSelection::PlayerUnlockByVideo() {
    if (!AdsManager::instance || keys::Read(keys::RemoveAds) == 1) return;
    AdsManager::instance->ShowInterstitial();
    PlayerSelectionNextRewarded();
}

void MorvaPlayerSelection::PlayerSelectionNextRewarded() {
    const keys::IntKey key = keys::CreatureUnlockKey(playerInfo_);
    // The flag is written before Unlocked reads it again, so a creature with a key gets the
    // continue button within this same call.
    if (key.name) keys::Write(key, 1);
    // The button is placed by the saved number and the model by playerInfo_; they can differ after
    // OnEnable replaced an out-of-range save.
    const int shown = keys::Read(keys::MyPlayer);
    if (!Unlocked(playerInfo_)) {
        OfferUnlock(shown);
    } else {
        OfferContinue(shown);
    }
    ShowOnly(playerInfo_);
    Log::Info("PlayerInfo::" + std::to_string(playerInfo_));
}

void MorvaPlayerSelection::PlayerSelectionNext() {
    for (const ObjectRef& object : Players) SetActive(object, false);
    SetActive(loadingSelection, true);
    StartSequence(LoadLater());
}

Sequence MorvaPlayerSelection::LoadLater() {
    SetActive(characterSelection, false);
    // The loading panel is already up from PlayerSelectionNext and stays for these 5 seconds
    // before the scene is requested.
    co_await WaitSeconds(kLoadingSeconds);
    Engine::Current().LoadScene(kLoadingScene);
}

void MorvaPlayerSelection::PlayerSelectionBack() {
    Engine::Current().LoadScene(kMenuScene);
}

}  // namespace varn
