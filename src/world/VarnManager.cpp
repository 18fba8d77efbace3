/*
 * Starts the open world and carries out its pause, scene-change, money and audio operations.
 * OnCreate corrects the saved hero form before the later steps index their lists with it, OnEnable
 * credits money and carries out a pending return, and OnStart runs Drive, which places the hero
 * and arms the ad offer that Update advances. Both ways of placing the hero finish by attaching
 * the traffic anchor to the body and handing it to the traffic system. Every sound goes through
 * one helper that looks up the clip and checks the source.
 */
#include "world/VarnManager.h"

#include <string>

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "packages/analytics/EventAnalytics.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "packages/traffic/TrafficSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/FirebaseHandler.h"
#include "world/VarnManager_Internal.h"
#include "world/VehicleSpot.h"

namespace varn {

using namespace world_steps;

namespace {
constexpr const char* kGamePlayScene = "Varn_GamePlay";
constexpr int kMainMenuScene = 1;
constexpr int kSpawnPointChoices = 4;  // a start-up after the first picks HeroPos 0..3
constexpr int kGameMusicClip = 0;
constexpr int kFirstRadioClip = 2;
constexpr int kRadioClipEnd = 4;  // radio tracks are entries 2 and 3
constexpr int kAdsDisabled = 1;
}  // namespace

Ref<VarnManager> VarnManager::instance;
bool VarnManager::returnopenworld = false;

void VarnManager::ResetClassState() {
    // Only the flag is reset; instance is replaced when the next manager runs OnCreate.
    returnopenworld = false;
}

// ---- lifecycle ----------------------------------------------------------------------------

void VarnManager::OnCreate() {
    instance = Ref<VarnManager>(this);
    // Every per-form list is indexed by the saved form: a damaged or hand-edited store can hold
    // any number, which would leave the world with no hero and no camera. Form 0 stands in, as
    // entry 0 does for the other saved indices, and is saved so that every reader agrees.
    if (const int form = keys::Read(keys::MyPlayer); form < 0 || form >= keys::kFormCount) {
        Log::Error("VarnManager: saved \"MyPlayer\" = " + std::to_string(form) + " is outside 0.." +
                   std::to_string(keys::kFormCount - 1) + "; form 0 is used");
        keys::Write(keys::MyPlayer, 0);
    }
    // The search runs once, at creation, so an ads manager created later is not picked up here.
    mediation = Ref<AdsManager>(Engine::Current().FindObjectOfType<AdsManager>());
    counter = countno;
    SetActive(Env, true);
}

void VarnManager::OnEnable() {
    if (booldollaradd) {
        // dollarno goes to both balances on each activation while booldollaradd is set. The credit
        // comes before DollarAdd so that the labels are refreshed after it.
        keys::Purse::AddBoth(dollarno, dollarno);
    }
    if (returnopenworld) ReturnToOpenWorld();
    DollarAdd();
    GameplayerSound();
}

void VarnManager::OnStart() {
    SetActive(Enemies, true);
    Drive();
    LogAnalytics("GamePlayStart_");
}

void VarnManager::Update() {
    if (booladspanelshow) AdvanceAdOffer(Time::DeltaTime());
    if (bikesitting) biketire();
}

// ---- start-up -----------------------------------------------------------------------------

void VarnManager::PlaceHeroAtStart() {
    SceneObject* body = SavedEntry(HeroModel, keys::MyPlayer, "HeroModel");
    SceneObject* rig = SavedEntry(HeroCamera, keys::MyPlayer, "HeroCamera");
    // Both objects are looked up before anything changes. If either is missing, FirstTime stays
    // unwritten and the traffic anchor stays where it was.
    if (body == nullptr || rig == nullptr) return;
    // With FirstTime at 0 the body appears where the scene has it and the key becomes 1, so the
    // next start-up takes the other branch and picks a spawn point.
    if (keys::Read(keys::FirstTime) == 0) {
        body->SetActive(true);
        rig->SetActive(true);
        keys::Write(keys::FirstTime, 1);
    } else {
        const int k = Random::Range(0, kSpawnPointChoices);
        SceneObject* spawn = ListObject(HeroPos, k, "HeroPos");
        if (spawn == nullptr) return;
        // The body is moved while its activation is still to come, so it becomes active at the
        // spawn point and not at its former place.
        MoveToPose(*body, *spawn);
        if (SceneObject* enemies = Enemies.Get()) MoveToPosition(*enemies, *spawn);
        body->SetActive(true);
        rig->SetActive(true);
    }
    // The anchor moves first, so the traffic system receives it already placed on the body.
    ReanchorTraffic(*body);
    HandTrafficPlayer();
}

void VarnManager::ReanchorTraffic(SceneObject& target) {
    SceneObject* anchor = TraficTags.Get();
    // The second test matters when the target is the anchor itself, which would otherwise become
    // its own parent.
    if (anchor == nullptr || anchor == &target) return;
    anchor->GetTransform().SetPosition(target.GetTransform().Position());
    anchor->GetTransform().SetRotation(target.GetTransform().Rotation());
    // Once parented, the anchor travels with the target and needs no update per frame.
    anchor->SetParent(&target);
}

void VarnManager::StepAside(SceneObject& vehicle, const SceneObject* replacing) {
    VehicleSpot::StepAside(vehicle, replacing);
}

void VarnManager::HandTrafficPlayer() {
    TrafficSystem* traffic = TrafficSystem::instance.Get();
    if (traffic == nullptr) return;
    traffic->SetPlayer(TraficTags);
    // The reassignment follows SetPlayer because it concerns the player just handed over.
    traffic->ReassignPlayer();
}

void VarnManager::ActivateStartingObjects() {
    SetActive(MobileBtn, true);
    SetActive(TargetIndicate, true);
    SetActive(Missions, true);
    SetAllActive(StartingObject, true);
}

void VarnManager::Drive() {
    // The time scale is global and not part of this object, so it is put back to 1 whatever value
    // it had before.
    Time::SetTimeScale(1.0f);
    SetActive(AssetsLoading, true);
    SetActive(Env1, true);
    SetActive(Env2, true);
    // Env1 and Env2 are switched on beforehand, so the hero does not become active ahead of its
    // surroundings.
    PlaceHeroAtStart();
    ActivateStartingObjects();
    SetActive(HeroControlShoot, true);
    // Update calls AdvanceAdOffer only while this flag is true.
    booladspanelshow = true;
}

// Places the hero by the same rules as Drive, but leaves the time scale, Env1, Env2 and the ad
// offer untouched.
void VarnManager::cutsceneoff() {
    keys::Write(keys::CutScene, 1);
    SetActive(gamesound, true);
    SetActive(CutScene, false);
    SetActive(AssetsLoading, true);
    PlaceHeroAtStart();
    SetActive(MobileBtn, true);
}

// The hero comes back at OpenPos, as after a visit elsewhere, instead of being placed anew.
void VarnManager::ReturnToOpenWorld() {
    SceneObject* body = SavedEntry(HeroModel, keys::MyPlayer, "HeroModel");
    SceneObject* rig = SavedEntry(HeroCamera, keys::MyPlayer, "HeroCamera");
    // Leaving here keeps returnopenworld set, so the next activation tries the return again.
    if (body == nullptr || rig == nullptr) return;
    SetActive(ObjectivePanel, false);
    SetActive(AssetsLoading, true);
    SetActive(Env1, true);
    SetActive(Env2, true);
    // An empty OpenPos skips only the move; the hero is then activated where it already stands.
    if (SceneObject* pose = OpenPos.Get()) MoveToPose(*body, *pose);
    body->SetActive(true);
    rig->SetActive(true);
    ReanchorTraffic(*body);
    HandTrafficPlayer();
    ActivateStartingObjects();
    booladspanelshow = true;
    // The flag is static and outlives this manager, so it is cleared once the return is done; left
    // set, it would repeat the return at the next activation.
    returnopenworld = false;
}

// ---- ads, analytics and scene changes ------------------------------------------------------

bool VarnManager::AdsAllowedThroughMediation(const Ref<AdsManager>& wrapper) {
    // Only a stored value of 1 blocks ads; 0 or any other number allows them. The wrapper is
    // tested first, so callers may dereference it after a true result.
    return wrapper && keys::Read(keys::RemoveAds) != kAdsDisabled;
}

void VarnManager::RequestInterstitial() {
    if (AdsAllowedThroughMediation(AdsManager::instance)) AdsManager::instance->ShowInterstitial();
}

void VarnManager::LogAnalytics(const std::string& event) {
    if (FirebaseHandler* analytics = FirebaseHandler::instance.Get()) analytics->LogEvent(event);
}

void VarnManager::ShowInter() {
    // Uses the handle kept in mediation, whereas RequestInterstitial reads AdsManager::instance,
    // so one may be empty while the other is set.
    if (AdsAllowedThroughMediation(mediation)) mediation->ShowInterstitial();
}

void VarnManager::AdInter() {
    RequestInterstitial();
}

void VarnManager::Restart() {
    // The two calls after the load request are static and use service handles, not this manager's
    // fields.
    Engine::Current().LoadScene(kGamePlayScene);
    LogAnalytics("Restart_");
    RequestInterstitial();
}

void VarnManager::MainMenu() {
    // The menu is chosen by scene number, unlike Restart, which loads by name.
    Engine::Current().LoadScene(kMainMenuScene);
    LogAnalytics("Home_");
    RequestInterstitial();
}

// Both keep the time scale at 1: the pause screen covers the world without freezing it.
void VarnManager::pauseon() {
    Time::SetTimeScale(1.0f);
    LogAnalytics("Pause_");
}

void VarnManager::pauseoff() {
    Time::SetTimeScale(1.0f);
    LogAnalytics("Continue_");
    RequestInterstitial();
}

// ---- money and audio ----------------------------------------------------------------------

void VarnManager::DollarAdd() {
    // The dollar label shows the balance stored under keys::dimond. Each label is checked
    // separately, so a missing one does not hold back the other.
    if (Text* label = dollar.Get()) label->text = std::to_string(keys::Read(keys::dimond));
    if (Text* label = gold.Get()) label->text = std::to_string(keys::Read(keys::gold));
}

namespace {
void PlayClip(const Ref<AudioSource>& source, const std::vector<AudioClipRef>& clips, int index, const char* listName) {
    const AudioClipRef* clip = ListEntry(clips, index, listName);
    AudioSource* player = source.Get();
    // Both are checked before the source is touched, so a bad index leaves the current clip in
    // place.
    if (clip == nullptr || player == nullptr) return;
    player->clip = *clip;
    player->Play();
}
}  // namespace

void VarnManager::GameplayerSound() {
    PlayClip(GamePlaysource, GamePlayAudioClip, kGameMusicClip, "GamePlayAudioClip");
}

void VarnManager::VehicleRadio() {
    // The radio uses the same source as the game music, so starting one replaces the other.
    // AudioPlay has its own source and leaves them alone.
    PlayClip(GamePlaysource, GamePlayAudioClip, Random::Range(kFirstRadioClip, kRadioClipEnd), "GamePlayAudioClip");
}

void VarnManager::AudioPlay(int i) {
    PlayClip(Audiosource, AudioClip, i, "AudioClip");
}

// ---- registration -------------------------------------------------------------------------

void VarnManager::RegisterStartup(TypeBuilder<VarnManager>& type) {
    // The strings are the names by which fields and operations are looked up. They are separate
    // from the C++ identifiers, so renaming a member does not change them, and changing a string
    // breaks lookups by the old name.
    type.Field("mediation", &VarnManager::mediation);
    type.Field("booldollaradd", &VarnManager::booldollaradd);
    type.Field("dollarno", &VarnManager::dollarno);
    type.Field("booladspanelshow", &VarnManager::booladspanelshow);
    type.Field("counter", &VarnManager::counter);
    type.Field("countno", &VarnManager::countno);
    type.Field("Env", &VarnManager::Env);
    type.Field("Env1", &VarnManager::Env1);
    type.Field("Env2", &VarnManager::Env2);
    type.Field("AssetsLoading", &VarnManager::AssetsLoading);
    type.Field("StartingObject", &VarnManager::StartingObject);
    type.Field("TargetIndicate", &VarnManager::TargetIndicate);
    type.Field("Missions", &VarnManager::Missions);
    type.Field("Enemies", &VarnManager::Enemies);
    type.Field("TraficTags", &VarnManager::TraficTags);
    type.Field("HeroControlShoot", &VarnManager::HeroControlShoot);
    type.Field("NewButtons", &VarnManager::NewButtons);
    type.Field("CutScene", &VarnManager::CutScene);
    type.Field("gamesound", &VarnManager::gamesound);
    type.Field("ObjectivePanel", &VarnManager::ObjectivePanel);
    type.Field("OpenPos", &VarnManager::OpenPos);
    type.Field("dollar", &VarnManager::dollar);
    type.Field("gold", &VarnManager::gold);
    type.Field("Cash", &VarnManager::Cash);
    type.Field("DollarBonus", &VarnManager::DollarBonus);
    type.Field("CarBurnt", &VarnManager::CarBurnt);
    type.Field("Skeleton", &VarnManager::Skeleton);
    type.Field("Audiosource", &VarnManager::Audiosource);
    type.Field("GamePlaysource", &VarnManager::GamePlaysource);
    // The flag is a static member, so it is exposed through a getter and setter pair instead of a
    // member pointer as the fields above are.
    type.Property("returnopenworld", &VarnManager::ReturnOpenWorldFlag, &VarnManager::SetReturnOpenWorldFlag);

    type.Operation("Drive", &VarnManager::Drive);
    type.Operation("cutsceneoff", &VarnManager::cutsceneoff);
    type.Operation("ShowInter", &VarnManager::ShowInter);
    type.Operation("Restart", &VarnManager::Restart);
    type.Operation("MainMenu", &VarnManager::MainMenu);
    type.Operation("pauseon", &VarnManager::pauseon);
    type.Operation("pauseoff", &VarnManager::pauseoff);
    type.Operation("DollarAdd", &VarnManager::DollarAdd);
    type.Operation("GameplayerSound", &VarnManager::GameplayerSound);
    type.Operation("VehicleRadio", &VarnManager::VehicleRadio);
    type.Operation("AudioPlay", &VarnManager::AudioPlay);
    type.Operation("AdInter", &VarnManager::AdInter);
}

VARN_REGISTER(VarnManager, Component) {
    // The six calls fill the same type builder. A new operation must be added in one of them
    // before a delayed call can reach it by name.
    VarnManager::RegisterStartup(type);
    VarnManager::RegisterForms(type);
    VarnManager::RegisterSpawning(type);
    VarnManager::RegisterDriving(type);
    VarnManager::RegisterAirRail(type);
    VarnManager::RegisterPhone(type);
    type.Instance(&VarnManager::instance);
}

}  // namespace varn
