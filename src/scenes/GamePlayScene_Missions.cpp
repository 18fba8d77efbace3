/*
 * Builds the mission half of the gameplay scene: effects, copyable templates, a level and a street
 * start point for each mission, the panels drawn over the game, and the damage components on cars,
 * helicopters and street enemies. BuildMissions runs the builders in order, and they hand results
 * to one another through the fields of world_, such as MissionsLevel, Cash and MissionsComplete,
 * so later steps rely on what earlier ones stored. Anything spawned during play is described by a
 * prefab, a closure that builds a fresh copy with its own kit on the engine it is given. The
 * static Arm and Add methods take the object to fill as a parameter, so they work on a world or
 * traffic system without touching the scene's kit. Mission numbers double as indexes into the
 * tables and lists here, so their order must stay the same everywhere.
 */
#include <array>
#include <iterator>
#include <string>

#include "frontend/Varn_PSystem.h"
#include "missions/Damage.h"
#include "missions/DamageManager.h"
#include "missions/DeadTime.h"
#include "missions/HitReaction.h"
#include "missions/ImpactSurface.h"
#include "missions/MissionSteps.h"
#include "missions/ShotLevelGuards.h"
#include "missions/TemplateObject.h"
#include "missions/Varn_CompleteTask.h"
#include "missions/Varn_DestItem.h"
#include "missions/Varn_FailGame.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "missions/Varn_ShotManager.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/ai/ShooterAIController.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "packages/traffic/TrafficSystem.h"
#include "packages/weapons/DamageBase.h"
#include "packages/weapons/Projectile.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelTag.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlayScenePanel.h"
#include "scenes/GamePlaySceneRoute.h"
#include "services/InterstitialMatching.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"
#include "vehicles/BalloonAttachment.h"
#include "vehicles/CarBalloonAttachment.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_VehicleDamage.h"
#include "world/VarnManager.h"

namespace varn {

using namespace gameplay_layout;
using Place = GamePlaySceneKit::UiPlace;
using Kit = GamePlaySceneKit;

namespace {

constexpr Color kPanel{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Color kMarker{0.2f, 0.95f, 0.9f, 1.0f};
// Seconds before the start-up cover hides itself; BuildLoadingOverlays passes it to TimedOverlay.
constexpr float kAssetsLoadingSeconds = 2.0f;
constexpr float kCashCueSeconds = 1.0f;
// Long enough to read once the ad has gone.
constexpr float kRewardCueSeconds = 3.0f;
// The three lifetimes below go to the spawned copies. The hidden templates carry no timer, so they
// stay available for the whole scene.
constexpr float kPickupSecondsTemplate = 10.0f;
constexpr float kWreckSecondsTemplate = 8.0f;
constexpr float kRemainsSecondsTemplate = 3.0f;
// Shared by the hidden wreck template and its spawned copy, so both show the same burnt colour.
constexpr Color kBurnt{0.1f, 0.08f, 0.07f, 1.0f};

// Mission start points, by mission index.
constexpr std::array<Vec3, 10> kMissionStarts{{
    {-40.0f, 0.0f, 96.0f},    // 0 helicopter flight, at the helipad
    {30.0f, 0.0f, -10.0f},    // 1 car route
    {60.0f, 0.0f, -24.0f},    // 2 car route
    {112.0f, 0.0f, 20.0f},    // 3 car route
    {-45.0f, 0.0f, -45.0f},   // 4 shooting level, downtown
    {-30.0f, 0.0f, 60.0f},    // 5 shooting level, park
    {-20.0f, 0.0f, -100.0f},  // 6 car route
    {70.0f, 0.0f, 60.0f},     // 7 car route
    {-100.0f, 0.0f, 52.0f},   // 8 shooting level
    {20.0f, 0.0f, -96.0f},    // 9 speed challenge
}};

// Indexed by mission like kMissionStarts and kMissionColors, so a mission moved in one table must
// move in all three. The size is fixed at 10: a dropped line would still compile and leave a null
// pointer at the end, which AddMissionTexts would pass on.
constexpr std::array<const char*, 10> kStatements{{
    "Fly the helicopter through the checkpoints over the city.",
    "Drive the stunt route to the lot before the timer runs out.",
    "Deliver the car to the showroom without a scratch.",
    "Drive the east avenue to the station without a wrong turn.",
    "Shoot the gang's cars parked on the downtown square.",
    "Shoot down the gang's helicopters over the square.",
    "Take the mega ramp and land on all four wheels.",
    "Drive the night route through the ring road.",
    "Take down the armed gangsters before they get you.",
    "Beat the clock: reach top speed on the ring road.",
}};

// One colour identifies a mission in two places: the pillar over its start point and the flat icon
// made in AddMissionTexts.
constexpr std::array<Color, 10> kMissionColors{{
    {0.85f, 0.2f, 0.15f, 1.0f},
    {0.1f, 0.6f, 0.9f, 1.0f},
    {0.9f, 0.8f, 0.1f, 1.0f},
    {0.2f, 0.7f, 0.3f, 1.0f},
    {0.5f, 0.1f, 0.1f, 1.0f},
    {0.3f, 0.5f, 0.2f, 1.0f},
    {0.95f, 0.5f, 0.1f, 1.0f},
    {0.2f, 0.2f, 0.5f, 1.0f},
    {0.4f, 0.4f, 0.4f, 1.0f},
    {0.9f, 0.3f, 0.7f, 1.0f},
}};

}  // namespace

// What every mission pays and costs, as the mission flow pays it.
std::string GamePlayScene::MissionRewardText() {
    // The same figure serves as the cash reward, the gold reward and the price of failing, so the
    // briefing follows kPassReward without being edited.
    const std::string pass = std::to_string(mission_steps::kPassReward);
    return "Reward: " + pass + " Cash and " + pass +
           " Gold. Pick-ups on the way: " + std::to_string(mission_steps::kPickupReward) +
           " Cash and Gold each. A failed mission costs " + pass + " of each.";
}

namespace {

// Driving and flying missions have a mission handler on their level (the music, and for the
// speed challenge its panel); the shooting levels (4, 5, 8) have the shooting level's state.
bool IsShootingLevel(int mission) {
    // Decides which component a level receives: these three get a Varn_ShotLevel, the other seven
    // a Varn_MissionHandler. BuildShootingLevel and TargetPrefab also test for single mission
    // numbers, so a new shooting level needs a look at those too.
    return mission == 4 || mission == 5 || mission == 8;
}

}  // namespace

// The order matters. WireMissionLevels searches for the "Overlays" canvas and copies
// MissionsComplete into the handlers, so levels and overlays must both exist by then. The builders
// also use world_, manager_, indicator_, phoneMissions_ and pauseButton_ without checking them, so
// the rest of the scene has to set those before this runs.
void GamePlayScene::BuildMissions() {
    BuildEffects();
    BuildTemplates();
    BuildMissionLevels();
    BuildMissionPoints();
    BuildOverlays();
    WireMissionLevels();
    ArmScene();
    AddMissionTexts(*world_);
    // Comes after BuildOverlays because RewardCue finds its parent through the Cash label created
    // there.
    auto& rewards = kit_.Group("RewardedAds").AddComponent<RewardedVideoAdz>();
    rewards.rideCue = RewardCue("RideCue", "Your free ride is here!").Self();
    rewards.coinCue = RewardCue("CoinCue", "+1000 Cash, +1000 Gold").Self();
}

// A line across the top of the screen for a moment, when a watched ad's reward arrives.
SceneObject& GamePlayScene::RewardCue(const char* name, const char* text) {
    // The overlays canvas is not kept in a field, so it is reached as the parent of the Cash
    // label. Moving that label under another object would move these cues along with it.
    SceneObject& overlays = *world_->Cash->Parent();
    SceneObject& cue =
        kit_.Label(name, overlays, {Kit::kTop, {0.0f, -150.0f}, {640.0f, 60.0f}}, text, 34, {1.0f, 0.85f, 0.1f, 1.0f})
            .Object();
    // The panel component hides the cue by itself after the delay, so whoever shows it has nothing
    // to undo.
    cue.AddComponent<GamePlayScenePanel>().hideAfter = kRewardCueSeconds;
    cue.SetActive(false);
    return cue;
}

// The level object of every mission index; its mission flow fills it in.
void GamePlayScene::BuildMissionLevels() {
    SceneObject& levels = kit_.Group("MissionLevels");
    // One clip is shared by every level; each level still has its own looping source, so the
    // sources can be controlled separately.
    const auto music = AudioClip::Create("music_mission", 90.0f);
    for (int mission = 0; mission < kMissions; ++mission) {
        SceneObject& level = kit_.Group("MissionLevel" + std::to_string(mission), &levels, {}, 0.0f, false);
        auto& source = level.AddComponent<AudioSource>();
        source.clip = music;
        source.loop = true;
        // The address of the level's audio source is stored in whichever component drives the
        // level, so the source must stay in place for as long as the level does.
        if (IsShootingLevel(mission)) {
            BuildShootingLevel(mission, level).source = &source;
        } else {
            auto& handler = level.AddComponent<Varn_MissionHandler>();
            handler.source = &source;
            handler.clip = music;
            handler.distance = 7;
            handler.height = 3;
            if (mission == 0) {
                BuildFlightCourse(level, handler);
            } else {
                BuildCarRoute(mission, level, handler);
            }
            // Mission 9 has already been given a car route above; the speed panel comes on top of
            // that. The text and its object are stored separately, one for writing to and one for
            // reaching the panel itself. The other handlers keep their defaults for both fields.
            if (mission == 9) {
                SceneObject& panel = kit_.Group("SpeedMission", &level);
                handler.Levelspeedtext = &panel.AddComponent<Text>();
                handler.SpeedMission = panel.Self();
            }
        }
        // Pushed once per pass for both kinds of level, so the position in MissionsLevel equals
        // the mission number. ArmShootingTemplates depends on that to choose the right prefab.
        world_->MissionsLevel.push_back(level.Self());
    }
}

// The start points in the city (the world group "Missions"), each marked for the off-screen
// indicator.
void GamePlayScene::BuildMissionPoints() {
    // The parent of all start points, kept in world_->Missions so that they can be reached as one
    // object.
    SceneObject& group = kit_.Group("Missions", nullptr, {}, 0.0f, false);
    world_->Missions = group.Self();
    for (int mission = 0; mission < kMissions; ++mission) {
        const std::string name = "MissionStart" + std::to_string(mission);
        SceneObject& point = kit_.Group(name, &group, kMissionStarts[static_cast<std::size_t>(mission)]);
        // Centred 1.5 up with a height of 3, the trigger box reaches from the ground to 3, and its
        // 3 by 3 base matches the width of the beacon disc drawn below.
        GamePlaySceneKit::AddTriggerBox(point, {0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 3.0f});
        auto& trigger = point.AddComponent<Varn_MissionTriger>();
        // Name and number both identify the mission: the name equals that of the object carrying
        // the trigger, the number is the index used by the tables and MissionsLevel.
        trigger.namemodel = name;
        trigger.nameint = mission;
        // Holds plain pointers in mission order, so an entry's position is its mission number. The
        // triggers belong to the start point objects and must not outlive their use here.
        missionTriggers_.push_back(&trigger);
        kit_.Shape("Beacon", &point, PrimitiveMesh::Cylinder, {0.0f, 0.05f, 0.0f}, {3.0f, 0.05f, 3.0f}, kMarker);
        kit_.Shape("Pillar", &point, PrimitiveMesh::Cylinder, {0.0f, 3.0f, 0.0f}, {0.4f, 3.0f, 0.4f},
                   kMissionColors[static_cast<std::size_t>(mission)]);
        indicator_->AddTarget(point.Self());
    }
}

// Panels over everything else, in draw order: offers and briefings, results, the pause
// panel, the cut-scene, then the loading covers, the fade and the failure banner on top.
void GamePlayScene::BuildOverlays() {
    // WireMissionLevels looks this canvas up by the name "Overlays". If the name changed, that
    // search would find nothing and the shooting levels would be left without an objective panel.
    SceneObject& overlays = kit_.UiCanvas("Overlays", 5);
    BuildAdOffer(overlays);
    BuildMissionPanels(overlays);
    BuildPausePanel(overlays);
    BuildLoadingOverlays(overlays);

    // Created after the panels above so that the fade covers them; the failure banner follows it
    // and therefore stays readable on a black screen.
    world_->fadeimage = kit_.Cover("fadeimage", overlays, Color::Black(), false).Object().Self();
    SceneObject& fail = kit_.Panel("failUI", overlays, {Kit::kCenter, {0.0f, 120.0f}, {560.0f, 90.0f}},
                                   {0.6f, 0.05f, 0.05f, 0.95f}, false)
                            .Object();
    kit_.Label("Text", fail, {Kit::kCenter, {}, {540.0f, 80.0f}}, "Mission failed", 40);
    world_->failUI = fail.Self();
}

// The in-game ad offer: the two pictures show prize `rand` of each kind (entry k of the
// sprite lists: the car and the aircraft the prize would call).
void GamePlayScene::BuildAdOffer(SceneObject& overlays) {
    // Low on the left, between the move pad and the middle of the screen: clear of the rope's
    // crosshair in the middle, the phone on the right and the buttons along the top.
    Image& panel =
        kit_.Panel("gameAdsPanel", overlays, {Kit::kBottomLeft, {260.0f, 40.0f}, {350.0f, 280.0f}}, kPanel, false);
    // Children hang on the object behind the image, while world_->gameAdsPanel further down keeps
    // the image itself.
    SceneObject& root = panel.Object();
    // The game waits while the offer is up: the player is asked, not raced.
    root.AddComponent<GamePlayScenePanel>().pausesGame = true;
    kit_.Label("Title", root, {Kit::kTop, {0.0f, -10.0f}, {290.0f, 40.0f}}, "Watch an ad for a free ride!", 20);
    // The two pictures start plain white. Their content comes from RewardSprite1 and
    // RewardSprite2, which AddRewardSprites fills at the end of this method.
    world_->RewardImage1 =
        &kit_.Panel("RewardImage1", root, {Kit::kLeft, {15.0f, 15.0f}, {150.0f, 90.0f}}, Color::White());
    world_->RewardImage2 =
        &kit_.Panel("RewardImage2", root, {Kit::kRight, {-15.0f, 15.0f}, {150.0f, 90.0f}}, Color::White());
    // Both offer buttons call the same operation and differ in the number passed along: 1 asks for
    // the car, 2 for the aircraft.
    WorldButton("CarOfferBtn", root, {Kit::kBottomLeft, {15.0f, 15.0f}, {155.0f, 48.0f}}, "Get the car",
                "GameAdsReward", 1);
    WorldButton("AirOfferBtn", root, {Kit::kBottomRight, {-15.0f, 15.0f}, {155.0f, 48.0f}}, "Get the aircraft",
                "GameAdsReward", 2);
    WorldButton("CloseBtn", root, {Kit::kTopRight, {-6.0f, -6.0f}, {40.0f, 40.0f}}, "X", "GameAdsCrossClick");
    world_->gameAdsPanel = &panel;

    AddRewardSprites(*world_);
}

// Creates the new-mission offer, the briefing, the completion banner, the two result panels and
// the cash cue, and stores them in world_ or missionPanel_ for the mission flow to switch on.
void GamePlayScene::BuildMissionPanels(SceneObject& overlays) {
    SceneObject& offer =
        kit_.Panel("MissionPanel", overlays, {Kit::kCenter, {}, {560.0f, 260.0f}}, kPanel, false).Object();
    kit_.Label("Title", offer, {Kit::kTop, {0.0f, -14.0f}, {540.0f, 44.0f}}, "A new mission is waiting", 26);
    Button& start = WorldButton("StartBtn", offer, {Kit::kBottomLeft, {60.0f, 24.0f}, {200.0f, 54.0f}}, "Start",
                                "MissionPanelSelect");
    // Start carries two bindings: MissionPanelSelect on the world and "mission" on the phone's
    // mission component. Both belong to a single press, so removing either leaves half of the
    // action undone. phoneMissions_ is dereferenced here and must already be set.
    GamePlaySceneKit::Bind(start, *phoneMissions_, "mission");
    WorldButton("CrossBtn", offer, {Kit::kBottomRight, {-60.0f, 24.0f}, {200.0f, 54.0f}}, "Not now",
                "Missioncrossclick");
    missionPanel_ = &offer;

    SceneObject& briefing =
        kit_.Panel("SceneLoading", overlays, {Kit::kCenter, {}, {640.0f, 380.0f}}, kPanel, false).Object();
    auto& briefingPanel = briefing.AddComponent<GamePlayScenePanel>();
    world_->Icon = &kit_.Panel("Icon", briefing, {Kit::kTopLeft, {30.0f, -30.0f}, {160.0f, 160.0f}}, Color::White());
    // Left empty on purpose: the wording differs per mission and is held in
    // world_->Missionstatement, as the picture beside it is in missionIcon.
    world_->missiontext =
        &kit_.Label("missiontext", briefing, {Kit::kTopRight, {-30.0f, -30.0f}, {400.0f, 200.0f}}, "", 22);
    kit_.Label("Reward", briefing, {Kit::kBottom, {0.0f, 96.0f}, {580.0f, 60.0f}}, MissionRewardText(), 18,
               {1.0f, 0.85f, 0.3f, 1.0f});
    WorldButton("PlayBtn", briefing, {Kit::kBottomLeft, {60.0f, 24.0f}, {220.0f, 56.0f}}, "Play", "MissionHandler");
    // Cancel is a plain button bound just to the panel's own Close, so backing out of a briefing
    // calls no world operation, unlike Play.
    Button& cancel =
        kit_.UiButton("CancelBtn", briefing, {Kit::kBottomRight, {-60.0f, 24.0f}, {220.0f, 56.0f}}, "Cancel");
    GamePlaySceneKit::Bind(cancel, briefingPanel, "Close");
    world_->SceneLoading = briefing.Self();

    SceneObject& complete = kit_.Panel("MissionsComplete", overlays, {Kit::kTop, {0.0f, -140.0f}, {600.0f, 80.0f}},
                                       {0.1f, 0.5f, 0.15f, 0.95f}, false)
                                .Object();
    kit_.Label("Text", complete, {Kit::kCenter, {}, {580.0f, 70.0f}}, "Mission complete!", 36);
    world_->MissionsComplete = complete.Self();

    // One row per result panel. The pointer to member names the VarnManager field that receives
    // the finished panel, which lets a single loop fill two different fields. The member access
    // binds tighter than the pointer-to-member operator, so the assignment in the loop needs no
    // extra brackets round result.field.
    struct Result {
        const char* name;
        const char* text;
        const char* adOperation;
        ObjectRef VarnManager::*field;
    };
    // The amounts are fixed text, not built from mission_steps::kPassReward as the briefing is, so
    // a change to that constant has to be repeated here by hand. The two rows also name different
    // ad operations.
    constexpr Result kResults[] = {
        {"MissionPassedUI", "Passed: +100 Cash, +100 Gold", "AdInter", &VarnManager::MissionPassedUI},
        {"MissionFailedUI", "Failed: -100 Cash, -100 Gold", "ShowInter", &VarnManager::MissionFailedUI},
    };
    for (const Result& result : kResults) {
        SceneObject& panel =
            kit_.Panel(result.name, overlays, {Kit::kCenter, {}, {560.0f, 260.0f}}, kPanel, false).Object();
        auto& closer = panel.AddComponent<GamePlayScenePanel>();
        kit_.Label("Text", panel, {Kit::kTop, {0.0f, -30.0f}, {540.0f, 80.0f}}, result.text, 34);
        Button& next = kit_.UiButton("ContinueBtn", panel, {Kit::kBottom, {0.0f, 30.0f}, {220.0f, 56.0f}}, "Continue");
        // Continue does two things: it closes its own panel and, through the next binding, starts
        // the ad operation named in the row.
        GamePlaySceneKit::Bind(next, closer, "Close");
        BindWorld(next, result.adOperation);
        (*world_).*result.field = panel.Self();
    }

    // The amount in the cue is fixed text as well, so it has to be kept in step with
    // mission_steps::kPickupReward.
    SceneObject& cash = kit_.Label("Cash", overlays, {Kit::kTop, {0.0f, -200.0f}, {420.0f, 60.0f}}, "+10 Cash +10 Gold",
                                   34, {1.0f, 0.85f, 0.1f, 1.0f})
                            .Object();
    // After one second the cue hides itself, ready to be shown again for the next pickup.
    cash.AddComponent<GamePlayScenePanel>().hideAfter = kCashCueSeconds;
    cash.SetActive(false);
    // Besides being the pickup cue, this reference is how RewardCue finds the overlays canvas.
    world_->Cash = cash.Self();
}

// The loading covers close themselves: the start-up cover after a moment, the interstitial
// panels when their bar is full, the rewarded-ad panel once it has asked for its ad.
void GamePlayScene::BuildLoadingOverlays(SceneObject& overlays) {
    // Both interstitial covers come from the same factory and get distinct names afterwards. Only
    // the second has missionloading set, which is what tells the cover shown ahead of a mission
    // from the one shown after an offer.
    InterstitialMatching& afterOffer = InterstitialMatching::CreatePanel(&overlays);
    afterOffer.Object().SetName("LoadingInst");
    world_->LoadingInst = afterOffer.Object().Self();
    InterstitialMatching& beforeMission = InterstitialMatching::CreatePanel(&overlays);
    beforeMission.Object().SetName("LoadingInstMission");
    beforeMission.missionloading = true;
    world_->LoadingInstMission = beforeMission.Object().Self();
    // The references stored in world_ are how the ad and mission flow reach these covers; each
    // cover is a child of the overlays canvas.
    world_->RewardedLoading = RewardedLoadingAds::CreatePanel(&overlays, true).Object().Self();
    world_->AssetsLoading =
        TimedOverlay("AssetsLoading", overlays, "Loading the city...", kAssetsLoadingSeconds).Object().Self();
}

// One GamePlayScenePanel on the pause panel serves two buttons: the HUD's pause button opens it
// and Continue closes it. Also builds the opening cut-scene cover, which is added after the pause
// panel and so draws above it.
void GamePlayScene::BuildPausePanel(SceneObject& overlays) {
    SceneObject& panel =
        kit_.Panel("PausePanel", overlays, {Kit::kCenter, {}, {420.0f, 330.0f}}, kPanel, false).Object();
    auto& closer = panel.AddComponent<GamePlayScenePanel>();
    kit_.Label("Title", panel, {Kit::kTop, {0.0f, -14.0f}, {400.0f, 50.0f}}, "Paused", 34);
    Button& resume =
        WorldButton("ContinueBtn", panel, Place{Kit::kTop, {0.0f, -80.0f}, {260.0f, 56.0f}}, "Continue", "pauseoff");
    // Continue needs both bindings: pauseoff tells the world to resume and Close takes the panel
    // away. With one alone, either the panel would stay over a running game or it would vanish
    // without pauseoff being called.
    GamePlaySceneKit::Bind(resume, closer, "Close");
    WorldButton("RestartBtn", panel, Place{Kit::kTop, {0.0f, -150.0f}, {260.0f, 56.0f}}, "Restart", "Restart");
    WorldButton("HomeBtn", panel, Place{Kit::kTop, {0.0f, -220.0f}, {260.0f, 56.0f}}, "Main menu", "MainMenu");
    // The pause button sits on the HUD rather than on this panel and is dereferenced here, so the
    // HUD must be built before the overlays.
    GamePlaySceneKit::Bind(*pauseButton_, closer, "Open");

    SceneObject& cutscene = kit_.Cover("CutScene", overlays, {0.0f, 0.0f, 0.0f, 0.85f}, false).Object();
    kit_.Label("Text", cutscene, {Kit::kCenter, {0.0f, 40.0f}, {800.0f, 80.0f}}, "Welcome to the city", 40);
    WorldButton("SkipBtn", cutscene, {Kit::kBottomRight, {-40.0f, 40.0f}, {160.0f, 56.0f}}, "Skip", "cutsceneoff");
    // Only the reference is stored; nothing here shows the cover, which is created hidden and left
    // through its Skip button.
    world_->CutScene = cutscene.Self();
}

// Makes a full-screen cover with a centred caption that goes away by itself after the given
// seconds. The image is returned so that the caller can keep a reference to its object.
Image& GamePlayScene::TimedOverlay(const char* name, SceneObject& parent, const char* caption, float seconds) {
    Image& cover = kit_.Cover(name, parent, {0.02f, 0.03f, 0.06f, 0.92f}, false);
    cover.Object().AddComponent<GamePlayScenePanel>().hideAfter = seconds;
    kit_.Label("Text", cover.Object(), {Kit::kCenter, {}, {800.0f, 80.0f}}, caption, 36);
    return cover;
}

namespace {

// The pickup that really appears in the street. Unlike the hidden template, which is just a coin
// shape, the copy has the tag, the trigger box and the timer that make it collectable for a while.
PrefabRef DollarBonusPrefab() {
    return MakePrefab("DollarBonus", [](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& copy = kit.Group("DollarBonus");
        copy.SetTag("Cash");
        GamePlaySceneKit::AddTriggerBox(copy, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        kit.Shape("Coin", &copy, PrimitiveMesh::Cylinder, {0.0f, 1.0f, 0.0f}, {0.8f, 0.08f, 0.8f},
                  {1.0f, 0.8f, 0.1f, 1.0f});
        copy.AddComponent<Varn_DestItem>().time = kPickupSecondsTemplate;
        return copy;
    });
}

// The wreck's look sits on a child, tilted as the blast left it; the box stays level.
PrefabRef CarBurntPrefab() {
    return MakePrefab("CarBurnt", [](Engine& engine) -> SceneObject& {
        // Each prefab makes its own kit from the engine it is handed and captures nothing of the
        // scene, so a copy can be built long after the scene's builders have returned.
        GamePlaySceneKit kit(engine);
        SceneObject& copy = kit.Group("CarBurnt");
        // The box belongs to the root and the shell to the tilted child. The child sits at 0.1 and
        // the shell 0.6 above that, so both are centred near 0.7; a change to one height needs the
        // same change in the other.
        auto& box = copy.AddComponent<BoxCollider>();
        box.center = {0.0f, 0.7f, 0.0f};
        box.size = {1.9f, 1.2f, 4.4f};
        // The body is not made kinematic, so physics can push the wreck about; a mass of 1200
        // keeps it heavy.
        copy.AddComponent<Rigidbody>().mass = 1200.0f;
        copy.AddComponent<ImpactSurface>();
        SceneObject& look = kit.Group("Wreck", &copy, {0.0f, 0.1f, 0.0f});
        look.GetTransform().SetLocalRotation(Quat::Euler(-4.0f, 0.0f, 11.0f));
        kit.Shape("Shell", &look, PrimitiveMesh::Cube, {0.0f, 0.6f, 0.0f}, {1.9f, 1.2f, 4.4f}, kBurnt);
        // The last argument lists children by name and must match the names given to Shape, here
        // "Shell".
        ModelTag::Set(look, "Car", "Wreck", {"Shell"});
        copy.AddComponent<DeadTime>().LifeTime = kWreckSecondsTemplate;
        return copy;
    });
}

// The remains: the figure fallen on its back where it was shot.
PrefabRef SkeletonPrefab() {
    return MakePrefab("Skeleton", [](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& copy = kit.Group("Skeleton");
        SceneObject& fallen = kit.Group("Remains", &copy, {0.0f, 0.25f, 0.9f});
        // Turning by -90 degrees about x lays the upright figure along z: its centre at 0.9 up
        // becomes 0.9 towards negative z. The child's own offset of +0.9 cancels that, so the body
        // ends up centred on the root at a height of 0.25. Changing the figure's height means
        // changing both 0.9 values.
        fallen.GetTransform().SetLocalRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
        kit.Shape("Figure", &fallen, PrimitiveMesh::Capsule, {0.0f, 0.9f, 0.0f}, {0.6f, 0.9f, 0.6f},
                  {0.25f, 0.2f, 0.3f, 1.0f});
        ModelTag::Set(fallen, "Enemy", "", {"Figure"});
        copy.AddComponent<DeadTime>().LifeTime = kRemainsSecondsTemplate;
        return copy;
    });
}

}  // namespace

// Templates the damage rules copy from (they stay hidden here): a cash pickup that pays
// whoever touches it, a burnt wreck thrown by the blast, and the remains of a killed enemy.
void GamePlayScene::BuildTemplates() {
    // The group is built switched off, which keeps all three templates out of sight. The shapes
    // placed on them are simple stand-alone looks; what a copy is made of comes from the prefab in
    // TemplateObject.
    SceneObject& templates = kit_.Group("Templates", nullptr, {}, 0.0f, false);
    SceneObject& bonus = kit_.Group("DollarBonus", &templates);
    bonus.AddComponent<TemplateObject>();
    kit_.Shape("Coin", &bonus, PrimitiveMesh::Cylinder, {0.0f, 1.0f, 0.0f}, {0.8f, 0.08f, 0.8f},
               {1.0f, 0.8f, 0.1f, 1.0f});
    SceneObject& wreck = kit_.Group("CarBurnt", &templates);
    wreck.AddComponent<TemplateObject>();
    kit_.Shape("Shell", &wreck, PrimitiveMesh::Cube, {0.0f, 0.7f, 0.0f}, {1.9f, 1.2f, 4.4f}, kBurnt);
    SceneObject& skeleton = kit_.Group("Skeleton", &templates);
    skeleton.AddComponent<TemplateObject>();
    kit_.Shape("Bones", &skeleton, PrimitiveMesh::Capsule, {0.0f, 1.0f, 0.0f}, {0.6f, 1.0f, 0.6f},
               {0.95f, 0.95f, 0.9f, 1.0f});
    world_->DollarBonus = bonus.Self();
    world_->CarBurnt = wreck.Self();
    world_->Skeleton = skeleton.Self();
    // Must follow the three assignments above, because it finds the templates through those
    // references and skips empty ones without complaint.
    ArmTemplateObjects(*world_);
}

// Gives each template the prefab its copies are built from. It takes the world as a parameter and
// reads only its references, so it can be applied to any world whose templates are already in
// place. A missing object, or one with no TemplateObject, is passed over.
void GamePlayScene::ArmTemplateObjects(VarnManager& world) {
    // The references point at the world's own fields, and the functions are called later, so no
    // prefab is made for a template that turns out to be missing.
    const struct {
        const ObjectRef& object;
        PrefabRef (*prefab)();
    } templates[] = {
        {world.DollarBonus, &DollarBonusPrefab}, {world.CarBurnt, &CarBurntPrefab}, {world.Skeleton, &SkeletonPrefab}};
    for (const auto& entry : templates) {
        if (SceneObject* object = entry.object.Get()) {
            if (auto* copied = object->GetComponent<TemplateObject>()) copied->prefab = entry.prefab();
        }
    }
}

}  // namespace varn

namespace varn {

namespace {

constexpr Color kRing{1.0f, 0.55f, 0.1f, 1.0f};
constexpr Color kRoute{0.2f, 0.9f, 0.3f, 1.0f};
constexpr Color kFailZone{0.9f, 0.1f, 0.1f, 0.6f};
constexpr Color kFinish{0.1f, 0.9f, 1.0f, 1.0f};
constexpr Color kCoin{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Color kGangster{0.25f, 0.2f, 0.3f, 1.0f};
constexpr Color kTargetCar{0.7f, 0.1f, 0.1f, 1.0f};
constexpr Color kTargetHeli{0.2f, 0.3f, 0.6f, 1.0f};
// Base lifetime of an effect copy; coin bursts use half of it, 0.75 seconds.
constexpr float kEffectSeconds = 1.5f;
constexpr int kCoinBursts = 9;
// Every shooting level is played here, whichever start point triggered it. Missions 5 and 8 begin
// elsewhere in the city, yet their hero, targets and camera are all placed around this spot.
constexpr Vec3 kShootingArena{-45.0f, 0.0f, -45.0f};
constexpr int kParticles = 8;
// How far down a side street the fail zone of a wrong turn waits.
constexpr float kWrongTurnDepth = 16.0f;

// The car routes through the street grid, by the street points they start at, turn at and end
// at: long enough for close to a minute of driving at a car's pace, turning at most crossings
// (docs/missions.md). The speed challenge's is a straight on the ring road.
GamePlaySceneRoute RouteOf(int mission) {
    // Grid coordinates are written as multiples of the street spacing, so 0, a and -a are
    // crossings and most routes shift with the layout. The plain numbers are points part of the
    // way along a street, used as starts and ends.
    constexpr float a = kGridSpacing;
    std::vector<Vec3> ramps;
    // Ramp positions travel with each route that runs through the grid, so the route knows where
    // they stand. The speed challenge passes an empty list.
    for (const RampPlace& ramp : kRamps) ramps.push_back(ramp.at);
    const auto p = [](float x, float z) { return Vec3{x, 0.0f, z}; };
    switch (mission) {
        case 1:
            // Read the points in driving order. This one starts at z = -60, goes straight to the
            // centre crossing, turns to x = -a and then follows the crossings as listed, ending at
            // z = -20 on the street at x = a.
            return {{p(0, -60), p(0, 0), p(-a, 0), p(-a, a), p(0, a), p(0, 0), p(a, 0), p(a, a), p(0, a), p(-a, a),
                     p(-a, -a), p(a, -a), p(a, -20)},
                    ramps};
        case 2:
            return {{p(-a, -60), p(-a, 0), p(0, 0), p(0, a), p(-a, a), p(-a, -a), p(a, -a), p(a, 0), p(0, 0), p(-a, 0),
                     p(-a, a), p(0, a), p(a, a), p(a, 20)},
                    ramps};
        case 3:
            return {{p(a, -60), p(a, 0), p(0, 0), p(0, -a), p(-a, -a), p(-a, 0), p(0, 0), p(0, a), p(-a, a), p(-a, 0),
                     p(a, 0), p(a, 60)},
                    ramps};
        case 6:
            return {{p(-60, -a), p(a, -a), p(a, a), p(0, a), p(0, 0), p(-a, 0), p(-a, a), p(0, a), p(0, -a), p(-a, -a),
                     p(-a, -20)},
                    ramps};
        case 7:
            return {{p(60, a), p(0, a), p(-a, a), p(-a, -a), p(a, -a), p(a, a), p(0, a), p(0, 0), p(a, 0), p(a, -a),
                     p(0, -a), p(0, -30)},
                    ramps};
        // Reached by mission 9, and by any number without a case of its own. The straight runs
        // along x = -77 from z = -70 to z = 80, 150 in all, with no corner.
        default:
            return {{p(-77, -70), p(-77, 80)}, {}};
    }
}

// Heights and offsets of the ten rings of the flight course from the helipad.
constexpr std::array<Vec3, 10> kRings{{
    {0.0f, 12.0f, -20.0f},
    {10.0f, 18.0f, -45.0f},
    {25.0f, 24.0f, -70.0f},
    {45.0f, 28.0f, -90.0f},
    {70.0f, 30.0f, -100.0f},
    {95.0f, 28.0f, -95.0f},
    {110.0f, 24.0f, -75.0f},
    {115.0f, 20.0f, -50.0f},
    {105.0f, 16.0f, -25.0f},
    {85.0f, 14.0f, -10.0f},
}};

// Describes an effect as one shape that removes itself after the given seconds. Everything is
// captured by value because the closure runs after this call has returned and its arguments are
// gone.
PrefabRef EffectPrefab(const std::string& name, PrimitiveMesh mesh, Vec3 size, Color color, float seconds) {
    return MakePrefab(name, [=](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& root = kit.Group(name);
        // Raised by half its height so that the shape rests on the spawn point instead of sinking
        // into it: an explosion 4 high is centred at 2.
        kit.Shape("Look", &root, mesh, {0.0f, size.y * 0.5f, 0.0f}, size, color);
        root.AddComponent<DeadTime>().LifeTime = seconds;
        return root;
    });
}

}  // namespace

// The effects object: coin bursts and the hit and wreck particles, each a short-lived copy.
void GamePlayScene::BuildEffects() {
    SceneObject& effects = kit_.Group("Effects");
    AddEffectTemplates(effects.AddComponent<Varn_PSystem>());
}

// Fills the two lists in table order, so an effect's place in the list is its number: Sparkle is
// 0, Explosion 4 and MetalScrape 7. New looks belong at the end, since an insertion would shift
// the ones after it. It appends, so the lists should be empty beforehand.
void GamePlayScene::AddEffectTemplates(Varn_PSystem& system) {
    for (int i = 0; i < kCoinBursts; ++i) {
        // Each burst is a little larger than the one before: 0.6 for the first, 1.4 for the ninth.
        const float size = 0.6f + 0.1f * static_cast<float>(i);
        system.CoinParticles.push_back(EffectPrefab("CoinBurst" + std::to_string(i), PrimitiveMesh::Sphere,
                                                    {size, size, size}, kCoin, kEffectSeconds * 0.5f));
    }
    struct Look {
        const char* name;
        PrimitiveMesh mesh;
        Vec3 size;
        Color color;
    };
    // Sized by kParticles, so the constant and the number of rows have to change together. Too
    // many rows fail to compile; too few leave a blank row whose null name would be turned into a
    // string below.
    const Look looks[kParticles] = {
        {"Sparkle", PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.7f, 1.0f}},
        {"Dust", PrimitiveMesh::Sphere, {1.0f, 0.6f, 1.0f}, {0.6f, 0.55f, 0.45f, 1.0f}},
        {"Splash", PrimitiveMesh::Sphere, {1.0f, 0.4f, 1.0f}, {0.3f, 0.5f, 0.9f, 1.0f}},
        {"Smoke", PrimitiveMesh::Sphere, {1.6f, 2.4f, 1.6f}, {0.25f, 0.25f, 0.25f, 1.0f}},
        {"Explosion", PrimitiveMesh::Sphere, {4.0f, 4.0f, 4.0f}, {1.0f, 0.45f, 0.05f, 1.0f}},
        {"BulletImpact", PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, {0.85f, 0.8f, 0.7f, 1.0f}},
        {"Blood", PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, {0.6f, 0.0f, 0.0f, 1.0f}},
        {"MetalScrape", PrimitiveMesh::Cube, {0.6f, 0.3f, 0.6f}, {1.0f, 0.8f, 0.3f, 1.0f}},
    };
    for (const Look& look : looks)
        system.Particles.push_back(EffectPrefab(look.name, look.mesh, look.size, look.color, kEffectSeconds));
}

// The flight: ten rings from the helipad round the east of the city, then the finish.
void GamePlayScene::BuildFlightCourse(SceneObject& level, Varn_MissionHandler& handler) {
    const Vec3 pad = kMissionStarts[0];
    // Moving the helipad entry in kMissionStarts moves the whole course. With the pad at (-40, 0,
    // 96), ring 0 with offset (0, 12, -20) hangs at (-40, 12, 76).
    SceneObject& course = kit_.Group("CarPos", &level, pad);
    for (std::size_t ring = 0; ring < kRings.size(); ++ring) {
        // Each ring is created switched off and handed to the handler in flying order, so the
        // handler decides when it appears. Its shapes and its cash volume are children and come
        // and go with it.
        SceneObject& hoop = kit_.Group("Ring" + std::to_string(ring), &course, kRings[ring], 0.0f, false);
        handler.CourseRings.push_back(hoop.Self());
        kit_.Shape("Hoop", &hoop, PrimitiveMesh::Cylinder, {}, {8.0f, 0.3f, 8.0f}, kRing);
        kit_.Shape("Core", &hoop, PrimitiveMesh::Sphere, {}, {1.0f, 1.0f, 1.0f}, kFinish);
        // Flying through a ring picks up its cash.
        kit_.Volume("Cash", &hoop, {}, {6.0f, 6.0f, 6.0f}, "Cash");
    }
    // The start pose sits 1.5 above the pad, clear of the ground. It is separate from CarPos,
    // which on this mission refers to the group that carries the rings.
    SceneObject& start = kit_.Group("otherpos", &level, pad + Vec3{0.0f, 1.5f, 0.0f});
    handler.otherpos = start.Self();
    handler.CarPos = course.Self();
    // Placed relative to the pad rather than to the last ring: 60 along x and 12 up gives (20, 12,
    // 96). The trigger volume is larger than the visible disc, so a pass close to the edge still
    // counts.
    SceneObject& finish = kit_.Group("Finish", &level, pad + Vec3{60.0f, 12.0f, 0.0f});
    kit_.Shape("Beacon", &finish, PrimitiveMesh::Cylinder, {}, {10.0f, 0.4f, 10.0f}, kFinish);
    kit_.Volume("MissionComplete", &finish, {}, {12.0f, 8.0f, 12.0f}, "MissionComplete");
}

// A car route through the streets: the start pose, arrows along the way, three cash pickups,
// a fail zone down a side street the route never takes, and the finish.
void GamePlayScene::BuildCarRoute(int mission, SceneObject& level, Varn_MissionHandler& handler) {
    const GamePlaySceneRoute route = RouteOf(mission);
    // Lifted 0.8 above the street so that the car does not start inside it, and turned to face
    // along the first stretch.
    SceneObject& start = kit_.Group("CarPos", &level, route.At(0.0f) + Vec3{0.0f, 0.8f, 0.0f}, route.YawAt(0.0f));
    handler.CarPos = start.Self();
    // An arrow every 10 units, starting 10 ahead of the car and stopping short of the end. A route
    // 150 long gets 14 of them, from 10 to 140.
    for (float d = 10.0f; d < route.Length(); d += 10.0f) {
        // The arrow is 0.02 thick and centred 0.04 above the route, which keeps its underside just
        // clear of the road. Its long side is z, so turning it by the route's yaw makes it point
        // along the way.
        kit_.Shape("Arrow", &level, PrimitiveMesh::Cube, route.At(d) + Vec3{0.0f, 0.04f, 0.0f}, {1.2f, 0.02f, 3.0f},
                   kRoute)
            .GetTransform()
            .SetLocalRotation(Quat::Euler(0.0f, route.YawAt(d), 0.0f));
    }
    // The speed challenge needs only the start and the arrows. Pickups, the fail zone and the
    // finish volume below are skipped, as its goal is a speed and not a place.
    if (mission == 9) return;
    for (int i = 1; i <= 3; ++i) {
        // Splits the route at a quarter, a half and three quarters: on one 400 long the pickups
        // stand at 100, 200 and 300, so none falls on the start or the finish.
        const float d = route.Length() * 0.25f * static_cast<float>(i);
        SceneObject& cash = kit_.Group("Cash" + std::to_string(i), &level, route.At(d), route.YawAt(d));
        cash.SetTag("Cash");
        // The box is 4 wide for a coin of 1, so a car that is not quite in the middle of the
        // street still collects it. The group is turned by the route's yaw, which keeps the wide
        // side across the road.
        GamePlaySceneKit::AddTriggerBox(cash, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
        kit_.Shape("Coin", &cash, PrimitiveMesh::Cylinder, {0.0f, 1.0f, 0.0f}, {1.0f, 0.1f, 1.0f}, kCoin);
    }
    // The route itself works out the spot from its own points, so a changed route in RouteOf gets
    // a new fail zone without any edit here.
    SceneObject& fail = kit_.Group("Fail", &level, route.WrongTurn(kWrongTurnDepth, kGridSpacing, kGridSpacing));
    fail.SetTag("Fail");
    GamePlaySceneKit::AddTriggerBox(fail, {0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f});
    fail.AddComponent<Varn_FailGame>();
    kit_.Shape("Zone", &fail, PrimitiveMesh::Cube, {0.0f, 0.05f, 0.0f}, {6.0f, 0.05f, 6.0f}, kFailZone);
    const float end = route.Length();
    SceneObject& finish = kit_.Group("Finish", &level, route.At(end), route.YawAt(end));
    // The visible line is only 0.06 high. What ends the mission is the volume of the same width
    // that follows, 3 high and 4 deep.
    kit_.Shape("Line", &finish, PrimitiveMesh::Cube, {0.0f, 0.05f, 0.0f}, {12.0f, 0.06f, 2.0f}, kFinish);
    kit_.Volume("MissionComplete", &finish, {0.0f, 1.0f, 0.0f}, {12.0f, 3.0f, 4.0f}, "MissionComplete");
}

namespace {

// An armed gangster: he patrols, comes for the hero when he sees him and shoots at him; shot
// dead he is counted by the shot hook. Tagged for the client to draw as an enemy.
SceneObject& BuildGangster(Engine& engine, const std::string& name, int health) {
    // Shared by the guards of the vehicle levels and the targets of mission 8, so a change here
    // affects both. All parts are built on the engine passed in, since the function runs inside
    // prefab closures.
    GamePlaySceneKit kit(engine);
    SceneObject& root = kit.Group(name);
    root.AddComponent<DamageManager>();
    root.AddComponent<Varn_VehicleDamage>();
    root.AddComponent<HitReaction>();
    auto& body = root.AddComponent<Rigidbody>();
    // Kinematic, so his own movement code places him and collisions or blasts do not push him
    // about.
    body.isKinematic = true;
    root.SetTag("Enemy");
    // Two high and centred at 1, the capsule has its foot at the root, so placing the root on the
    // ground makes him stand on it.
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.center = {0.0f, 1.0f, 0.0f};
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    root.AddComponent<Damage>();
    kit.Shape("Body", &root, PrimitiveMesh::Capsule, {0.0f, 1.0f, 0.0f}, {0.9f, 1.0f, 0.9f}, kGangster);
    SceneObject& gun = kit.Group("Gun", &root, {0.4f, 1.3f, 0.5f});
    kit.Shape("Barrel", &gun, PrimitiveMesh::Cube, {0.0f, 0.0f, 0.2f}, {0.1f, 0.1f, 0.4f}, Color::Black());
    // The launcher sits on the gun, a child of the figure, and the AI below keeps a pointer to it.
    // The two go together, as the gun is removed along with its owner.
    auto& launcher = gun.AddComponent<WeaponLauncher>();
    launcher.FireRate = 1.5f;
    launcher.MissileSpeed = 40.0f;
    // Only the hero's tag is listed, so the other gangsters are not among the targets.
    launcher.TargetTag = {"Player"};
    // A bullet is a prefab inside a prefab: the inner closure uses the engine it receives when a
    // shot is fired and refers to nothing of the gangster.
    launcher.Missile = MakePrefab("Bullet", [](Engine& e) -> SceneObject& {
        GamePlaySceneKit bulletKit(e);
        SceneObject& bullet = bulletKit.Group("Bullet");
        bulletKit.Shape("Look", &bullet, PrimitiveMesh::Sphere, {}, {0.15f, 0.15f, 0.15f}, {1.0f, 0.9f, 0.2f, 1.0f});
        bullet.AddComponent<Projectile>();
        bullet.AddComponent<DamageBase>().Damage = 1;
        return bullet;
    });
    auto& ai = root.AddComponent<ShooterAIController>();
    // Both health fields are set from the same number so that he starts at full health; the
    // current value is a float, hence the cast.
    ai.maxHealth = health;
    // The lose distance is kept larger than the notice distance. A hero hovering around 30 away
    // would otherwise make him switch between chase and patrol again and again.
    ai.noticeDistance = 30.0f;
    ai.loseDistance = 45.0f;
    ai.currentHealth = static_cast<float>(health);
    ai.launcher = &launcher;
    ModelTag::Set(root, "Enemy", "", {"Body"});
    return root;
}

// Chooses what the level's eight targets are: gangsters in mission 8, a helicopter in 5 and a car
// in 4. The mission number is captured by value, so the closure stays valid after this returns.
PrefabRef TargetPrefab(int mission) {
    return MakePrefab("ShootObject" + std::to_string(mission), [mission](Engine& engine) -> SceneObject& {
        if (mission == 8) return BuildGangster(engine, "Target8", 40);
        GamePlaySceneKit kit(engine);
        SceneObject& root = kit.Group("Target" + std::to_string(mission));
        root.AddComponent<DamageManager>();
        root.AddComponent<Varn_VehicleDamage>();
        root.AddComponent<ImpactSurface>();
        auto& body = root.AddComponent<Rigidbody>();
        // Kinematic keeps the helicopter in the air and the car where it was parked, since gravity
        // does not act on such a body.
        body.isKinematic = true;
        // A parked vehicle (a car in mission 4, a helicopter hovering over its pad in 5).
        root.SetTag("EnterPoint");
        const bool heli = mission == 5;
        auto& box = root.AddComponent<BoxCollider>();
        // The car box is 1.6 high and centred at 0.8, so it stands on the ground. The helicopter's
        // is 2.5 high and centred at 4, reaching from 2.75 to 5.25, just below the rotor at 5.4.
        box.center = {0.0f, heli ? 4.0f : 0.8f, 0.0f};
        box.size = heli ? Vec3{3.0f, 2.5f, 6.0f} : Vec3{2.0f, 1.6f, 4.4f};
        // The body takes its centre and size from the collider, so what the player sees and what a
        // shot hits stay the same when the numbers change.
        kit.Shape("Body", &root, heli ? PrimitiveMesh::Sphere : PrimitiveMesh::Cube, box.center, box.size,
                  heli ? kTargetHeli : kTargetCar);
        if (heli)
            kit.Shape("Rotor", &root, PrimitiveMesh::Cube, {0.0f, 5.4f, 0.0f}, {8.0f, 0.1f, 0.4f}, Color::Black());
        if (heli) {
            ModelTag::Set(root, "Helicopter", "Target", {"Body", "Rotor"});
        } else if (mission == 4) {
            ModelTag::Set(root, "Car", "Mustang", {"Body"});
        }
        return root;
    });
}

// Same figure and health as the targets of mission 8; the mission number goes just into the names.
PrefabRef GuardPrefab(int mission) {
    return MakePrefab("Guard" + std::to_string(mission), [mission](Engine& engine) -> SceneObject& {
        return BuildGangster(engine, "Guard" + std::to_string(mission), 40);
    });
}

constexpr int kShootingTargets = 8;

}  // namespace

// Sets the target and guard prefabs on levels that already exist, using the position in
// MissionsLevel as the mission number. Empty entries, driving levels and missing templates are
// skipped. Mission 8 has no ShotLevelGuards, so only its target is set.
void GamePlayScene::ArmShootingTemplates(VarnManager& world) {
    for (std::size_t mission = 0; mission < world.MissionsLevel.size(); ++mission) {
        SceneObject* level = world.MissionsLevel[mission].Get();
        if (level == nullptr) continue;
        const int m = static_cast<int>(mission);
        if (auto* shots = level->GetComponent<Varn_ShotLevel>()) {
            SceneObject* target = shots->ShootObject.Get();
            // Checks the reference first and the component second, so a level whose template
            // object has gone is left as it is.
            if (auto* copied = target != nullptr ? target->GetComponent<TemplateObject>() : nullptr)
                copied->prefab = TargetPrefab(m);
        }
        if (auto* guards = level->GetComponent<ShotLevelGuards>()) {
            SceneObject* guard = guards->guard.Get();
            if (auto* copied = guard != nullptr ? guard->GetComponent<TemplateObject>() : nullptr)
                copied->prefab = GuardPrefab(m);
        }
    }
}

// A shooting level: the hero's start, eight targets ahead of it, the intro camera;
// the vehicle levels also post three armed guards who patrol in front of the targets.
Varn_ShotLevel& GamePlayScene::BuildShootingLevel(int mission, SceneObject& level) {
    auto& shots = level.AddComponent<Varn_ShotLevel>();
    // The open square downtown, clear of buildings for the whole field of fire.
    const Vec3 origin = kShootingArena;
    SceneObject& player = kit_.Group("PlayerPos", &level, origin + Vec3{0.0f, 0.0f, 0.0f});
    shots.PlayerPos = player.Self();
    // Two staggered rows up the square between the towers, every target facing the hero.
    for (int i = 0; i < kShootingTargets; ++i) {
        // The first four targets form the front row and the last four the back row.
        const bool back = i >= kShootingTargets / 2;
        const float column = static_cast<float>(i % (kShootingTargets / 2));
        // Columns are 3.6 apart and the back row is moved by half of that, so its targets show
        // through the gaps. Target 5 is in the back row at column 1: x = -6.5 + 3.6 + 1.8 = -1.1
        // and z = 23, which in the city is (-46.1, 0, -22).
        const Vec3 at = origin + Vec3{-6.5f + 3.6f * column + (back ? 1.8f : 0.0f), 0.0f, back ? 23.0f : 15.0f};
        SceneObject& pose = kit_.Group("VehiclePos" + std::to_string(i), &level, at, 180.0f);
        shots.VehiclePos.push_back(pose.Self());
    }
    // A switched-off holder for the prefab; the targets that appear are built from it, one pose
    // being listed in VehiclePos for each.
    SceneObject& shootObject = kit_.Group("ShootObject", &level, {}, 0.0f, false);
    shootObject.AddComponent<TemplateObject>().prefab = TargetPrefab(mission);
    shots.ShootObject = shootObject.Self();
    // Mission 8 is left out because its targets are armed gangsters already.
    if (mission != 8) {
        SceneObject& guard = kit_.Group("Guard", &level, {}, 0.0f, false);
        guard.AddComponent<TemplateObject>().prefab = GuardPrefab(mission);
        auto& guards = level.AddComponent<ShotLevelGuards>();
        guards.guard = guard.Self();
        // Offsets from the arena's origin. Two posts stand at z = 11, ahead of the front row at
        // 15, and the middle one at 19, between the two rows.
        constexpr Vec3 kPosts[] = {{-5.0f, 0.0f, 11.0f}, {0.0f, 0.0f, 19.0f}, {4.0f, 0.0f, 11.0f}};
        for (std::size_t i = 0; i < std::size(kPosts); ++i) {
            SceneObject& post = kit_.Group("GuardPost" + std::to_string(i), &level, origin + kPosts[i], 180.0f);
            // The patrol's other end, given in the post's own axes. The post is turned by 180
            // degrees, so +2.5 points towards negative x in the city: from the post at x = -5 he
            // walks to -7.5.
            kit_.Group("Waypoint", &post, {2.5f, 0.0f, 0.0f});
            guards.posts.push_back(post.Self());
        }
    }
    // Behind and above the hero, 12 up and 10 back, and built switched off so that it does not
    // take over the view before the level uses it.
    SceneObject& cam = kit_.Group("Cam", &level, origin + Vec3{0.0f, 12.0f, -10.0f}, 0.0f, false);
    cam.AddComponent<Camera>();
    // Aimed after the group has been placed, since the direction depends on its position. The
    // target point, 20 ahead, lies between the two rows.
    cam.GetTransform().LookAt(origin + Vec3{0.0f, 0.0f, 20.0f});
    shots.Cam = cam.Self();
    return shots;
}

// The parts of the levels that live on the overlays: the complete banner and the objective.
void GamePlayScene::WireMissionLevels() {
    // Searches inactive objects too, so the canvas is found even when it is switched off. Without
    // it no panel is created, but the loop below still runs.
    SceneObject* overlays = kit_.GetEngine().FindIncludingInactive("Overlays");
    SceneObject* banner = nullptr;
    Text* objective = nullptr;
    if (overlays != nullptr) {
        banner = &kit_.Panel("ObjectivePanel", *overlays, {Kit::kTop, {0.0f, -60.0f}, {600.0f, 70.0f}}, kPanel, false)
                      .Object();
        objective = &kit_.Label("objective", *banner, {Kit::kCenter, {}, {580.0f, 60.0f}}, "", 32);
    }
    for (const ObjectRef& entry : world_->MissionsLevel) {
        SceneObject* level = entry.Get();
        if (level == nullptr) continue;
        // The reference is copied, so MissionsComplete has to be filled before this point; a panel
        // assigned to the world later would not reach the handlers.
        if (auto* handler = level->GetComponent<Varn_MissionHandler>())
            handler->CompleteMission = world_->MissionsComplete;
        if (auto* shots = level->GetComponent<Varn_ShotLevel>()) {
            // All shooting levels share one panel and one text, so only one of them can make use
            // of it at a time. With no canvas they get an empty reference and a null text.
            shots->panel = banner != nullptr ? banner->Self() : ObjectRef();
            shots->objective = objective;
        }
    }
}

// The shot hook and the damage rules on the scene's objects: the hero's gun (whose Damage
// is the one the hook calls), the mission car's finish and pickups, the flight's
// helicopter, damageable parked cars and the world's hit handler.
void GamePlayScene::AddMissionTexts(VarnManager& world) {
    // Fills both lists in mission order, so entry m belongs to mission m. It appends, so it
    // expects empty lists, and kMissions must not exceed the ten entries of the tables.
    for (int mission = 0; mission < kMissions; ++mission) {
        const auto m = static_cast<std::size_t>(mission);
        world.Missionstatement.push_back(kStatements[m]);
        world.missionIcon.push_back(
            GamePlaySceneKit::FlatSprite("mission_icon_" + std::to_string(mission), kMissionColors[m]));
    }
}

void GamePlayScene::AddRewardSprites(VarnManager& world) {
    // Positions in this list are prize numbers, not car numbers: prize 1 is car 2. Car 1 is not
    // among the prizes. The order has to match the cars that the prize flow hands out.
    constexpr int kCarPrizes[] = {0, 2, 3, 4};
    for (int car : kCarPrizes) {
        world.RewardSprite1.push_back(
            GamePlaySceneKit::FlatSprite(std::string("reward_") + kCarNames[static_cast<std::size_t>(car)],
                                         kCarColors[static_cast<std::size_t>(car)]));
    }
    const Color heli1{0.85f, 0.2f, 0.15f, 1.0f};
    const Color heli2{0.15f, 0.35f, 0.8f, 1.0f};
    const Color jet{0.55f, 0.6f, 0.65f, 1.0f};
    // Four entries, as many as there are car prizes, because one prize number picks from both
    // lists; that is why the first helicopter appears twice. This list is replaced as a whole,
    // while the car list above is appended to.
    world.RewardSprite2 = {
        GamePlaySceneKit::FlatSprite("reward_heli1", heli1), GamePlaySceneKit::FlatSprite("reward_heli2", heli2),
        GamePlaySceneKit::FlatSprite("reward_jet", jet), GamePlaySceneKit::FlatSprite("reward_heli1", heli1)};
}

// Runs once the levels and overlays are ready and adds the mission and damage components to
// objects the rest of the scene has built. Empty references in the vehicle lists are skipped.
void GamePlayScene::ArmScene() {
    ArmHeroGuns();
    BuildShooterHud();
    for (const ObjectRef& entry : world_->CarModel) {
        // The vehicles' stunt kit may have brought them already.
        if (SceneObject* car = entry.Get()) {
            // Checked one by one, because a car may have either component without the other and a
            // second copy would do its work twice.
            if (car->GetComponent<Varn_CarRotation>() == nullptr) car->AddComponent<Varn_CarRotation>();
            if (car->GetComponent<Varn_VehicleDamage>() == nullptr) car->AddComponent<Varn_VehicleDamage>();
        }
    }
    for (const ObjectRef& entry : world_->HeliModel) {
        // The helicopters get both components without a check, so nothing earlier should have
        // added them.
        if (SceneObject* heli = entry.Get()) {
            heli->AddComponent<Varn_CompleteTask>();
            heli->AddComponent<Varn_VehicleDamage>();
        }
    }
    for (const ObjectRef& entry : world_->DummyCarModel) {
        if (SceneObject* parked = entry.Get()) parked->AddComponent<DamageManager>();
    }
    manager_->AddComponent<Varn_ShotManager>();
    ArmVehicleWeapons();
    MarkMetalSurfaces();
    ArmStreetLife();
}

namespace {

// Built on the first call and then shared by enemies and traffic cars alike. Sharing works because
// the closure captures nothing and makes a new balloon each time it runs.
PrefabRef BalloonPrefab() {
    static const PrefabRef balloon = MakePrefab("Balloon", [](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& root = kit.Group("Balloon");
        kit.Shape("Look", &root, PrimitiveMesh::Sphere, {}, {0.8f, 1.0f, 0.8f}, {0.95f, 0.2f, 0.5f, 1.0f});
        // A radius of 0.4 matches the balloon's width of 0.8; its height of 1 reaches slightly
        // beyond the collider.
        root.AddComponent<SphereCollider>().radius = 0.4f;
        return root;
    });
    return balloon;
}

}  // namespace

// The street's damageable life: the fight venue's enemies brawl (melee AI), can be shot and
// float away on balloons; traffic cars can be wrecked and lifted by balloons.
void GamePlayScene::ArmStreetLife() {
    // A scene with no enemies group skips this part and still arms its traffic.
    if (SceneObject* enemies = world_->Enemies.Get()) {
        for (SceneObject* enemy : enemies->Children()) {
            enemy->AddComponent<DamageManager>();
            enemy->AddComponent<Damage>();
            enemy->AddComponent<HitReaction>();
            auto& ai = enemy->AddComponent<MeleeAIController>();
            ai.maxHealth = 60;
            // Brawlers keep to their corner: they take on whoever walks up to them.
            ai.noticeDistance = 5.0f;
            // Larger than the notice distance, for the same reason as with the gangsters.
            ai.loseDistance = 8.0f;
            ai.currentHealth = 60.0f;
            auto& balloons = enemy->AddComponent<BalloonAttachment>();
            balloons.balloonTemplate = BalloonPrefab();
            // The balloon pulls on the enemy's own body, so an enemy needs a Rigidbody before this
            // runs for there to be something to lift.
            balloons.ragdollBoneToAttachBalloon = enemy->GetComponent<Rigidbody>();
        }
    }
    if (traffic_ != nullptr) ArmTrafficCarTemplates(*traffic_);
}

// Gives code outside this namespace block the same shared balloon that enemies and traffic cars
// use.
PrefabRef GamePlayScene::BalloonTemplate() {
    return BalloonPrefab();
}

// Replaces each traffic template with one that builds the original car and then adds the damage
// and balloon parts, so every car spawned from it has them. Call it once per traffic system: a
// second pass would wrap the wrapped templates and add the parts twice.
void GamePlayScene::ArmTrafficCarTemplates(TrafficSystem& traffic) {
    for (PrefabRef& entry : traffic.carTemplates) {
        // A copy taken before the entry is overwritten. The closure must hold the original prefab,
        // because one that referred to the entry would end up building itself without end.
        const PrefabRef plain = entry;
        if (!plain) continue;
        // Keeps the original name, so anything that tells the templates apart by name sees no
        // difference.
        entry = MakePrefab(plain->Name(), [plain](Engine& engine) -> SceneObject& {
            SceneObject& car = plain->Build(engine);
            car.AddComponent<DamageManager>();
            car.AddComponent<ImpactSurface>();
            car.AddComponent<CarBalloonAttachment>().balloonTemplate = BalloonPrefab();
            return car;
        });
    }
}

}  // namespace varn
