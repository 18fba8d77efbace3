#pragma once

#include <string>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "scenes/GamePlaySceneKit.h"

namespace varn {

class Button;
class MusicPlayer;
class Engine;
class Image;
class OffscreenIndicator;
class SceneObject;
class SplinePath;
class TrafficSystem;
class VarnManager;
class Varn_HandleManager;
class Varn_MissionHandler;
class Varn_MissionTriger;
class Varn_PSystem;
class Varn_PeopleIntial;
class Varn_ShotLevel;
class Varn_TrigerManager;
class WeaponController;
class WeaponLauncher;
class gvShooterHud;
class gvThirdPersonCamera;

// The open world, "Varn_GamePlay": a small city of four blocks inside a ring road, with
// traffic on its streets, a train running round it on a closed track, and the venues the
// phone takes the hero to. Everything the world manager switches exists from the start and
// is wired into its lists here; docs/scenes.md gives the layout, the lists and what each
// index is, and every control with the operation it calls.
//
// The builder is split by area: the city (GamePlayScene_City), the hero forms and their
// camera rigs (_Hero), the vehicles (_Vehicles), the on-screen controls (_Hud), the phone
// (_Phone) and the mission content and overlays (_Missions).
class GamePlayScene {
public:
    static constexpr const char* kName = "Varn_GamePlay";
    static constexpr int kIndex = 2;

    static constexpr int kForms = 5;
    static constexpr int kCars = 6;
    // A seventh car outside the catalogue: the special car of the hero's trigger component.
    static constexpr int kSpecialCar = 6;
    static constexpr int kBikes = 2;
    static constexpr int kHelicopters = 2;
    static constexpr int kMissions = 10;

    static void Build(Engine& engine);
    // The line the briefing shows under every mission's statement.
    static std::string MissionRewardText();
    // The sky, fog, ambient light and sun of the saved weather (the sun is the render settings'
    // sun, set before): read at every load, so a file's kit applies it as the builder does.
    static void ApplyWeather();
    // The traffic's car templates, one per look of the catalogue.
    static void AddTrafficCarTemplates(TrafficSystem& traffic);
    // The traffic graph, made by rule from the road grid: a node where each lane arrives at a
    // crossing, and lanes from it into every street but the one it came by.
    static void BuildTrafficGraph(TrafficSystem& traffic);
    // Makes the traffic's car templates damageable and liftable by balloons (once, after the
    // templates are in).
    static void ArmTrafficCarTemplates(TrafficSystem& traffic);
    // The balloon that lifts what it is tied to, shared for the run.
    static PrefabRef BalloonTemplate();
    // The points of the street traffic's spline route.
    static void SetSplineRoute(SplinePath& route);
    // The points of the railway's curve round the city.
    static void SetTrackPoints(SplinePath& track);
    // The pool of passers-by the people spawner moves onto the pavement.
    static void AddPasserbyTemplates(Varn_PeopleIntial& spawner);
    // The world manager's effect clips and its music (the open world's own, the menu's, the car
    // radio), by the indices it plays them with.
    static void AddAudioClips(VarnManager& world);
    // The city music player's playlist.
    static void SetMusicTracks(MusicPlayer& player);
    // The effects' templates: the coin bursts and the particles, by the indices they are played with.
    static void AddEffectTemplates(Varn_PSystem& system);
    // The states a form's camera frames the hero with.
    static void SetHeroCameraStates(gvThirdPersonCamera& camera);
    // The missions' statements and icons, by mission.
    static void AddMissionTexts(VarnManager& world);
    // The pictures of the rewarded ads' prizes: the cars, then the aircraft.
    static void AddRewardSprites(VarnManager& world);
    // The templates of the cash pickup, the wreck and the remains on their hidden objects.
    static void ArmTemplateObjects(VarnManager& world);
    // The shooting levels' targets and guards, copied from their hidden objects.
    static void ArmShootingTemplates(VarnManager& world);
    // A vehicle gun's round, sounds and targets.
    static void ArmMountedGun(WeaponLauncher& launcher, WeaponController& weapons);

private:
    // The per-form buttons the hero's trigger components show, one list per vehicle kind.
    struct EnterButtonLists {
        std::vector<ObjectRef> car, bike, heli, jet, dino, train, cycle, snatch, dummyCar;
    };

    explicit GamePlayScene(Engine& engine);
    void BuildAll();

    // ---- manager and services (GamePlayScene.cpp) ----
    void BuildManager();
    void BuildAudio();
    void WireTriggerComponents();

    // ---- city (GamePlayScene_City.cpp) ----
    void BuildCity();
    void BuildLighting();
    void BuildGround(SceneObject& env);
    void BuildWorldEdge(SceneObject& env);
    void BuildHorizon(SceneObject& env);
    void BuildRoads(SceneObject& env);
    void BuildTraffic();
    void BuildDowntown(SceneObject& blocks);
    void BuildOuterBuildings(SceneObject& blocks);
    void BuildHome(SceneObject& env);
    void BuildPoolAndPark(SceneObject& env);
    void BuildGym(SceneObject& env);
    void BuildShowroom(SceneObject& env);
    void BuildHelipadAndAirstrip(SceneObject& env);
    void BuildStuntLot(SceneObject& env);
    void BuildStation(SceneObject& env);
    void BuildTrainTrack(SceneObject& env);
    void BuildProps();
    void BuildVenuePoses();
    void BuildEnemies();

    // ---- hero forms (GamePlayScene_Hero.cpp) ----
    void BuildHeroes();
    SceneObject& BuildHeroBody(int form);
    SceneObject& BuildHeroRig(int form, SceneObject& body);
    void BuildSeatFigures();
    void BuildSpawnPoints();

    // ---- vehicles (GamePlayScene_Vehicles.cpp) ----
    void BuildVehicles();
    SceneObject& BuildDrivenCar(int car);
    SceneObject& BuildParkedCar(int car);
    void BuildCarCameras();
    void BuildBikes();
    void BuildHelicopters();
    void BuildJet();
    void BuildTrain();
    void BuildBicycle();
    void BuildDinosaur();
    void BuildDog();
    void BuildTrafficAnchor();

    // ---- on-screen controls (GamePlayScene_Hud.cpp) ----
    void BuildHud();
    void BuildFormControls(int form);
    void BuildGenericControls(int form, SceneObject& canvas);
    void BuildEnterButtons(int form, SceneObject& canvas);
    void BuildHudButtons(SceneObject& hud);
    void BuildNewButtons(SceneObject& hud);
    void BuildMoney(SceneObject& hud);
    void BuildMapScreen(SceneObject& hud);
    SceneObject& RewardCue(const char* name, const char* text);
    void BuildIndicator(SceneObject& hud);
    void BuildRopeHud(SceneObject& hud);
    void BuildCarControls(SceneObject& hud);
    void BuildCarAids(SceneObject& controls);
    void BuildBikeControls(SceneObject& hud);
    void BuildAirControls(SceneObject& hud);
    void BuildTrainControls();
    void BuildRideControls(SceneObject& hud);
    void BuildPropertyPanels(SceneObject& hud);
    SceneObject& DrivingPad(SceneObject& parent, const char* exitOperation);

    // ---- phone (GamePlayScene_Phone.cpp) ----
    void BuildPhone();
    void BuildPhoneHome(SceneObject& screen);
    void BuildApps(SceneObject& screen);
    void BuildDialSection(SceneObject& screen);
    void BuildVehiclePages(SceneObject& screen);
    void BuildPlacesPage(SceneObject& screen);
    void BuildMissionPages(SceneObject& screen);
    SceneObject& PhonePage(const char* name, SceneObject& screen, const char* title);
    void PageButton(SceneObject& page, int slot, const char* name, const char* caption, const char* operation,
                    Value argument = {});

    // ---- properties, home activities and dial pad (GamePlayScene_FrontEnd.cpp) ----
    void BuildFrontEnd();
    void BuildPropertyPurchases(SceneObject& hud);
    void BuildHomeActivities(SceneObject& hud);
    void BuildDialPad();
    void BuildPaintPicker(SceneObject& hud);
    void BuildAccessoryPicker(SceneObject& hud);
    void BuildLiveryPicker(SceneObject& hud);
    void BuildSurvivalApp();
    void BuildMagicFire(SceneObject& hud);
    void BuildActivityGate(SceneObject& hud);
    void BuildCitySound();
    void UseLoadingOverlay();

    // ---- missions, offers and overlays (GamePlayScene_Missions.cpp) ----
    void BuildMissions();
    void BuildMissionLevels();
    void BuildMissionPoints();
    void BuildOverlays();
    void BuildAdOffer(SceneObject& overlays);
    void BuildMissionPanels(SceneObject& overlays);
    void BuildLoadingOverlays(SceneObject& overlays);
    void BuildPausePanel(SceneObject& overlays);
    void BuildTemplates();
    void BuildEffects();
    void BuildFlightCourse(SceneObject& level, Varn_MissionHandler& handler);
    void BuildCarRoute(int mission, SceneObject& level, Varn_MissionHandler& handler);
    Varn_ShotLevel& BuildShootingLevel(int mission, SceneObject& level);
    void WireMissionLevels();
    void ArmScene();
    void ArmStreetLife();
    void ArmHeroGuns();
    void BuildShooterHud();
    void ArmVehicleWeapons();
    void MountVehicleGun(SceneObject& vehicle, const ObjectRef& control, const char* touch, Vec3 at, float pitch,
                         float fireRate, int ammo);
    void MarkMetalSurfaces();
    Image& TimedOverlay(const char* name, SceneObject& parent, const char* caption, float seconds);

    // Binds a button of the interface to an operation of the world manager.
    void BindWorld(Button& button, const char* operation, Value argument = {}) const;
    Button& WorldButton(const char* name, SceneObject& parent, GamePlaySceneKit::UiPlace place, const char* caption,
                        const char* operation, Value argument = {}) const;

    GamePlaySceneKit kit_;
    SceneObject* manager_ = nullptr;
    VarnManager* world_ = nullptr;
    Varn_HandleManager* hub_ = nullptr;
    Varn_MissionTriger* phoneMissions_ = nullptr;
    SceneObject* environment_ = nullptr;
    SceneObject* venues_ = nullptr;
    SceneObject* vehicles_ = nullptr;
    SceneObject* trafficAnchor_ = nullptr;
    TrafficSystem* traffic_ = nullptr;
    SplinePath* track_ = nullptr;
    SceneObject* missionPanel_ = nullptr;
    Button* pauseButton_ = nullptr;
    OffscreenIndicator* indicator_ = nullptr;
    gvShooterHud* shooterHud_ = nullptr;
    // Every trigger component of the scene: all of them show the same per-form buttons.
    std::vector<Varn_TrigerManager*> triggers_;
    std::vector<Varn_MissionTriger*> missionTriggers_;
    EnterButtonLists enter_;
    // The seated copies of the forms and the thrown-out driver, shared by every car's seat.
    std::vector<ObjectRef> seatFigures_;
    ObjectRef snatchedDriver_;
};

}  // namespace varn
