#pragma once

#include <memory>
#include <string>
#include <vector>

#include "missions/MissionBriefing.h"
#include "missions/WorldRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace varn {

class AdsManager;
class AudioSource;
class Image;
class Slider;
class Text;
class Varn_HandleManager;
class SceneObject;
template <class C>
class TypeBuilder;

// The world manager of the open-world scene: it holds every object the open world switches
// on and off (hero forms, cameras, vehicles and their controls, the phone and its pages,
// mission and money displays, audio) and the operations the scene's controls, the vehicle and
// trigger components and the mission flow call. The part the missions and the vehicles drive
// (hero forms, vehicles, mission stage and a few operations) is declared below the world
// folder as WorldRig, which they reach through WorldRig::Current(); every field keeps its
// reflected name here.
//
// Vehicles, bodies, cameras and control sets exist in the scene from the start; the manager
// moves, activates and deactivates them. Object lists are indexed by saved indices ("MyPlayer",
// "Car", "Bike", "Heli", "Cycle", "Missions"). A saved index outside its list (a damaged or
// hand-edited store) is logged with the key's name and the operation leaves everything as it
// was, rather than touching half of what it would have.
//
// The sources are split by concern: start-up, pause, money and audio (VarnManager.cpp), hero
// forms (_Forms), vehicle and venue spawning (_Spawning), car and bike driving (_Driving), air,
// rail and ride vehicles (_AirRail), the phone, the ad offer and the mission hooks (_Phone), the
// mission briefing it offers the mission triggers (_Briefing).
class VarnManager : public Component, public MissionBriefing, public WorldRig {
    VARN_COMPONENT(VarnManager)

    // ---- the mission briefing, for the mission triggers (VarnManager_Briefing.cpp) ----
    const ObjectRef& BriefingFade() const override;
    const ObjectRef& MissionLoadingPanel() const override;
    const ObjectRef& SceneLoadingPanel() const override;
    const std::vector<std::string>& MissionStatements() const override;
    const std::vector<std::shared_ptr<Sprite>>& MissionIcons() const override;
    Text* StatementText() const override;
    Image* IconImage() const override;
    void PressPhoneButton() override;

    // ---- class-level ----
    static Ref<VarnManager> instance;
    // Read each time the manager becomes active: set, the hero comes back at OpenPos instead of
    // being placed anew. Nothing in the game sets it yet.
    static bool returnopenworld;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();
    // The flag as a field, for scenes and scenarios.
    bool ReturnOpenWorldFlag() const { return returnopenworld; }
    void SetReturnOpenWorldFlag(bool value) { returnopenworld = value; }

    // ---- services and state ----
    Ref<AdsManager> mediation;
    bool booldollaradd = false;
    int dollarno = 0;
    bool booladspanelshow = false;
    float counter = 0.0f;
    float countno = 0.0f;
    // True while the phone is down: the next MobileOn raises it.
    bool mblon = true;
    bool bikesitting = false;
    // Which train camera view the next TrainCameraChange picks (true: view 1).
    bool booltraincam = true;
    bool boolTrainEngine = false;
    float previous = 0.0f;
    float current = 0.0f;
    // Set through UpperPanelInstantiate: the next spawn that honours it leaves the phone alone.
    bool isInstantiatehave = false;
    int rand = 0;
    bool OnlyAd = false;

    // The fields the missions and the vehicles drive too (hero forms, vehicles, the mission
    // stage) are declared below the world folder: missions/HeroForms.h, missions/VehicleRig.h
    // and missions/MissionStage.h. Each is reflected here, in the section it belongs to.

    // ---- world and start-up ----
    ObjectRef Env;
    ObjectRef Env1;
    ObjectRef Env2;
    ObjectRef AssetsLoading;
    std::vector<ObjectRef> StartingObject;
    ObjectRef TargetIndicate;
    ObjectRef TraficTags;
    ObjectRef HeroControlShoot;
    ObjectRef CutScene;
    ObjectRef ObjectivePanel;
    ObjectRef OpenPos;

    // ---- hero (per form, by "MyPlayer"; bodies, rigs and poses: HeroForms) ----
    std::vector<ObjectRef> Spawnpos;

    // ---- phone and panels ----
    ObjectRef Mobile;
    // The HUD phone button's "phone down" icon; by default the first child of MobileBtn.
    ObjectRef MobileBtnChild;
    ObjectRef MobileModel;
    ObjectRef MyProfile;
    ObjectRef MyDialSection;
    ObjectRef MyMobilApps;
    // The app grid's icons, whose animator wiggles them; by default MyMobilApps' first child.
    ObjectRef MyMobilAppsChild;
    ObjectRef MyCarPanel;
    ObjectRef MyBikePanel;
    ObjectRef MyHeliPanel;
    ObjectRef MyProperties;
    ObjectRef MyMission;
    ObjectRef MyStunt;
    ObjectRef MyShooting;
    ObjectRef MobileDownBtn;
    ObjectRef BackToApp;
    Ref<Text> profilename;
    Ref<Image> gameAdsPanel;
    Ref<Image> RewardImage1;
    Ref<Image> RewardImage2;
    std::vector<std::shared_ptr<Sprite>> RewardSprite1;
    std::vector<std::shared_ptr<Sprite>> RewardSprite2;
    ObjectRef RewardedLoading;
    ObjectRef LoadingInst;
    ObjectRef LoadingInstMission;
    ObjectRef SceneLoading;

    // ---- money and effects ----
    Ref<Text> dollar;
    Ref<Text> gold;

    // ---- missions ----
    Ref<Text> missiontext;
    Ref<Image> Icon;
    std::vector<std::shared_ptr<Sprite>> missionIcon;
    std::vector<std::string> Missionstatement;

    // ---- train ----
    ObjectRef TrainModel;
    // Shown while the engine runs; by default the first child of TrainModel.
    ObjectRef TrainModelChild;
    ObjectRef TrainCanvas;
    ObjectRef TrainControl;
    ObjectRef TrainStartBtn;
    // The button's start and stop labels; by default its first and second child.
    ObjectRef TrainStartLabel;
    ObjectRef TrainStopLabel;
    ObjectRef TrainLiver;
    ObjectRef TrainNeedle;
    ObjectRef TrainSitPlayer;
    ObjectRef TrainEnterPlayer;
    ObjectRef TrainDoor;
    ObjectRef TrainExitPos;
    ObjectRef TrainEnterPos;
    Ref<Slider> TrainRaceSlider;
    ObjectRef TrainCamera;
    ObjectRef TrainEnterCamera;
    ObjectRef TrainCamPos1;
    ObjectRef TrainCamPos2;

    // ---- dog (the bicycle and the dinosaur: VehicleRig) ----
    ObjectRef Dog;
    ObjectRef DogPos;

    // ---- venues and home poses ----
    ObjectRef PoolPos;
    ObjectRef homePos;
    ObjectRef GymPos;
    ObjectRef ShowRoomPos;
    ObjectRef SleepPos;
    ObjectRef SitPos;
    ObjectRef ShowerPos;
    ObjectRef ShoweroffPos;
    ObjectRef pissingPos;

    // ---- audio ----
    Ref<AudioSource> Audiosource;
    std::vector<AudioClipRef> AudioClip;
    // Entry 0: the gameplay music; entries 2 and 3: the radio tracks.
    std::vector<AudioClipRef> GamePlayAudioClip;

    // ---- lifecycle ----
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void Update() override;

    // ---- start-up, return, pause, money and audio ----
    void Drive();
    void cutsceneoff();
    void ShowInter();
    void Restart();
    void MainMenu();
    void pauseon();
    void pauseoff();
    void DollarAdd() override;
    void GameplayerSound();
    void VehicleRadio();
    void AudioPlay(int i) override;
    void AdInter();

    // ---- hero forms ----
    void Zomba();
    void Yeti();
    void Bull();
    void MainTiger();
    void RealTiger();
    void ZombaToZomba();
    void ZombaToYeti();
    void ZombaToBull();
    void ZombaToTiger();
    void ZombaToReal();
    void YetiToZomba();
    void YetiToYeti();
    void YetiToBull();
    void YetiToTiger();
    void YetiToReal();
    void BullToZomba();
    void BullToYeti();
    void BullToBull();
    void BullToTiger();
    void BullToReal();
    void TigerToZomba();
    void TigerToYeti();
    void TigerToBull();
    void TigerToTiger();
    void TigerToReal();
    void RealToZomba();
    void RealToYeti();
    void RealToBull();
    void RealToTiger();
    void RealToReal();

    // ---- vehicle and venue spawning ----
    void CarInstantiate(int carno);
    void DummyInstantiate(int carno);
    void BikeInstantiate(int bikeno);
    void HeliInstantiate(int helino);
    void JetInstantiate(int jetno);
    void CycleInstantiate(int cycleno);
    void TrainInstantiate();
    void PoolInstantiate();
    void HomeInstantiate();
    void GymInstantiate();
    void ShowRoomInstantiate();
    void FightingInstantiate();
    void DogInstaniate();
    void offdog();
    void UpperPanelInstantiate(bool isInstantiate);
    void CarCameraAssign() override;

    // ---- car and bike driving ----
    void CheckCarAds();
    void EnterCarFuncation();
    void CarSnatchfn();
    void ExitCarFuncation();
    void resetcar();
    void DoorRepair();
    void CheckBikeAds();
    void RewardBike();
    void BikeSelect();
    void BikeExit();
    void resetbike();
    void biketire();
    void LeaveMission() override;

    // ---- air, rail and ride vehicles ----
    void RewardJet();
    void JetEnter();
    void jetrewardwait();
    void JetExit();
    void RewardHeli();
    void HeliEnter() override;
    void HeliExit() override;
    void TrainEnter();
    void TrainEngineStart();
    void TrainRace();
    void TrainCameraChange();
    void TrainExit();
    void RewardCycle();
    void CycleEnter();
    void CycleExit();
    void DinoEnter();
    void DinoExit();

    // ---- phone, ad offer and mission hooks ----
    void MobileOn();
    void HeroMobile();
    void MobileAnim();
    void MobileClick(const std::string& click);
    void GameAdsCrossClick();
    void GameAdsReward(int no);
    void GameAdsRewardClick();
    void RewardCounterStop();
    void RewardCounterStart();
    void Adshow();
    void FreeCoinReward();
    void Missioncrossclick();
    void MissionPanelSelect();
    void MissionHandler();
    void mblmissioncal(int j);
    void shottinglevelhand();

    // ---- timed steps ----
    // Run only by the manager's own delayed calls; registered because a delayed call reaches
    // its operation by name.
    void CarRigid();
    void BikeRigid();
    void HeliRigid();
    void JetRigid();
    void CycleRigid();
    void bikeorignal();
    void EnterInvoke();
    void trainstop();
    void trainidlesound();
    void btnoff();
    void MblOffAnim();
    void off();

    // Registration of each concern's fields and operations, called from the one VARN_REGISTER.
    static void RegisterStartup(TypeBuilder<VarnManager>& type);
    static void RegisterForms(TypeBuilder<VarnManager>& type);
    static void RegisterSpawning(TypeBuilder<VarnManager>& type);
    static void RegisterDriving(TypeBuilder<VarnManager>& type);
    static void RegisterAirRail(TypeBuilder<VarnManager>& type);
    static void RegisterPhone(TypeBuilder<VarnManager>& type);

    // ---- helpers shared by the concerns (public so the vehicle and mission components
    // that stage the same steps use the same code) ----

    void ReanchorTraffic(SceneObject& target) override;
    void StepAside(SceneObject& vehicle, const SceneObject* replacing) override;
    // Requests an interstitial when the ad wrapper exists and ads are not disabled.
    static void RequestInterstitial();
    // Logs an analytics event through the analytics wrapper, when there is one.
    static void LogAnalytics(const std::string& event);
    // Stows the phone before a ride: lowered, button white and hidden.
    void StowPhone();
    void PhoneButtonBack() override;
    // Chooses the grant of the next rewarded ad and opens the rewarded-ad loading panel.
    void RequestRewardedAd(int purpose);
    // Deactivates the camera rig, then the body, of hero form f.
    void HeroOff(SceneObject& body, SceneObject& rig);
    // Activates the rig, points the indicator at its camera, then activates the body.
    void HeroOn(SceneObject& body, SceneObject& rig);

private:
    // start-up
    void PlaceHeroAtStart();
    void HandTrafficPlayer();
    void ReturnToOpenWorld();
    void ActivateStartingObjects();
    static bool AdsAllowedThroughMediation(const Ref<AdsManager>& wrapper);
    // forms
    void RunDispatcher(int target);
    void TransformHero(int source, int target);
    void AllObjecOFF();
    // spawning
    void PlaceAtSpawnPoint(SceneObject& vehicle);
    void EndSpawnPhoneToggle();
    // driving
    struct CarParts;
    bool ResolveCarParts(int car, int form, CarParts& parts) const;
    SceneObject* SeatOfCar(int car, SceneObject& driven) const;
    void EnterSnatchFunction();
    void EnterCarSteps(const CarParts& parts);
    // air and rail
    void SetTrainLabels(bool startShown);
    void SetIdleSound(bool enabled);
    void ApplyTrainThrottle(float throttle);
    // phone
    void AdvanceAdOffer(float dt);
    void ShowAdOffer();
    void RestartAdCountdown();
    void ShowHomePage();
    void RaisePhone();
    void LowerPhone();
    void SetMobileAppsAnimator(bool enabled);
    void SetPhoneButtonWhite();
    Varn_HandleManager* ControlHub() const;
};

}  // namespace varn
