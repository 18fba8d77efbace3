#include <array>
#include <string>

#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlayScenePanel.h"
#include "services/InterstitialMatching.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"
#include "world/VarnManager.h"

namespace varn {

using namespace gameplay_layout;
using Place = GamePlaySceneKit::UiPlace;
using Kit = GamePlaySceneKit;

namespace {

constexpr Color kPanel{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Color kMarker{0.2f, 0.95f, 0.9f, 1.0f};
constexpr float kAssetsLoadingSeconds = 2.0f;
constexpr float kCashCueSeconds = 1.0f;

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

constexpr std::array<const char*, 10> kStatements{{
    "Fly the helicopter through the checkpoints over the city.",
    "Drive the stunt route to the lot before the timer runs out.",
    "Deliver the car to the showroom without a scratch.",
    "Race the train to the station.",
    "Clear the gang out of downtown.",
    "Defend the park from the attackers.",
    "Take the mega ramp and land on all four wheels.",
    "Drive the night route through the ring road.",
    "Win the rooftop shootout.",
    "Beat the clock: reach top speed on the ring road.",
}};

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

// Driving and flying missions have a mission handler on their level (the music, and for the
// speed challenge its panel); the shooting levels (4, 5, 8) have the shooting level's state.
bool IsShootingLevel(int mission) {
    return mission == 4 || mission == 5 || mission == 8;
}

}  // namespace

void GamePlayScene::BuildMissions() {
    BuildMissionLevels();
    BuildMissionPoints();
    BuildOverlays();
    BuildTemplates();
    for (int mission = 0; mission < kMissions; ++mission) {
        const auto m = static_cast<std::size_t>(mission);
        world_->Missionstatement.push_back(kStatements[m]);
        world_->missionIcon.push_back(
            GamePlaySceneKit::FlatSprite("mission_icon_" + std::to_string(mission), kMissionColors[m]));
    }
    kit_.Group("RewardedAds").AddComponent<RewardedVideoAdz>();
}

// The level object of every mission index; its mission flow fills it in.
void GamePlayScene::BuildMissionLevels() {
    SceneObject& levels = kit_.Group("MissionLevels");
    const auto music = AudioClip::Create("music_mission", 90.0f);
    for (int mission = 0; mission < kMissions; ++mission) {
        SceneObject& level = kit_.Group("MissionLevel" + std::to_string(mission), &levels, {}, 0.0f, false);
        if (IsShootingLevel(mission)) {
            level.AddComponent<Varn_ShotLevel>();
        } else {
            auto& handler = level.AddComponent<Varn_MissionHandler>();
            auto& source = level.AddComponent<AudioSource>();
            source.clip = music;
            source.loop = true;
            handler.source = &source;
            if (mission == 9) handler.SpeedMission = kit_.Group("SpeedMission", &level).Self();
        }
        world_->MissionsLevel.push_back(level.Self());
    }
}

// The start points in the city (the world group "Missions"), each marked for the off-screen
// indicator.
void GamePlayScene::BuildMissionPoints() {
    SceneObject& group = kit_.Group("Missions", nullptr, {}, 0.0f, false);
    world_->Missions = group.Self();
    for (int mission = 0; mission < kMissions; ++mission) {
        const std::string name = "MissionStart" + std::to_string(mission);
        SceneObject& point = kit_.Group(name, &group, kMissionStarts[static_cast<std::size_t>(mission)]);
        GamePlaySceneKit::AddTriggerBox(point, {0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 3.0f});
        auto& trigger = point.AddComponent<Varn_MissionTriger>();
        trigger.namemodel = name;
        trigger.nameint = mission;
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
    SceneObject& overlays = kit_.UiCanvas("Overlays", 5);
    BuildAdOffer(overlays);
    BuildMissionPanels(overlays);
    BuildPausePanel(overlays);
    BuildLoadingOverlays(overlays);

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
    Image& panel = kit_.Panel("gameAdsPanel", overlays, {Kit::kBottomLeft, {260.0f, 40.0f}, {350.0f, 280.0f}}, kPanel,
                              false);
    SceneObject& root = panel.Object();
    kit_.Label("Title", root, {Kit::kTop, {0.0f, -10.0f}, {290.0f, 40.0f}}, "Watch an ad for a free ride!", 20);
    world_->RewardImage1 =
        &kit_.Panel("RewardImage1", root, {Kit::kLeft, {15.0f, 15.0f}, {150.0f, 90.0f}}, Color::White());
    world_->RewardImage2 =
        &kit_.Panel("RewardImage2", root, {Kit::kRight, {-15.0f, 15.0f}, {150.0f, 90.0f}}, Color::White());
    WorldButton("CarOfferBtn", root, {Kit::kBottomLeft, {15.0f, 15.0f}, {155.0f, 48.0f}}, "Get the car",
                "GameAdsReward", 1);
    WorldButton("AirOfferBtn", root, {Kit::kBottomRight, {-15.0f, 15.0f}, {155.0f, 48.0f}}, "Get the aircraft",
                "GameAdsReward", 2);
    WorldButton("CloseBtn", root, {Kit::kTopRight, {-6.0f, -6.0f}, {40.0f, 40.0f}}, "X", "GameAdsCrossClick");
    world_->gameAdsPanel = &panel;

    constexpr int kCarPrizes[] = {0, 2, 3, 4};
    for (int car : kCarPrizes) {
        world_->RewardSprite1.push_back(
            GamePlaySceneKit::FlatSprite(std::string("reward_") + kCarNames[static_cast<std::size_t>(car)],
                                         kCarColors[static_cast<std::size_t>(car)]));
    }
    const Color heli1{0.85f, 0.2f, 0.15f, 1.0f};
    const Color heli2{0.15f, 0.35f, 0.8f, 1.0f};
    const Color jet{0.55f, 0.6f, 0.65f, 1.0f};
    world_->RewardSprite2 = {
        GamePlaySceneKit::FlatSprite("reward_heli1", heli1), GamePlaySceneKit::FlatSprite("reward_heli2", heli2),
        GamePlaySceneKit::FlatSprite("reward_jet", jet), GamePlaySceneKit::FlatSprite("reward_heli1", heli1)};
}

void GamePlayScene::BuildMissionPanels(SceneObject& overlays) {
    SceneObject& offer =
        kit_.Panel("MissionPanel", overlays, {Kit::kCenter, {}, {560.0f, 260.0f}}, kPanel, false).Object();
    kit_.Label("Title", offer, {Kit::kTop, {0.0f, -14.0f}, {540.0f, 44.0f}}, "A new mission is waiting", 26);
    Button& start = WorldButton("StartBtn", offer, {Kit::kBottomLeft, {60.0f, 24.0f}, {200.0f, 54.0f}}, "Start",
                                "MissionPanelSelect");
    GamePlaySceneKit::Bind(start, *phoneMissions_, "mission");
    WorldButton("CrossBtn", offer, {Kit::kBottomRight, {-60.0f, 24.0f}, {200.0f, 54.0f}}, "Not now",
                "Missioncrossclick");
    missionPanel_ = &offer;

    SceneObject& briefing =
        kit_.Panel("SceneLoading", overlays, {Kit::kCenter, {}, {640.0f, 380.0f}}, kPanel, false).Object();
    auto& briefingPanel = briefing.AddComponent<GamePlayScenePanel>();
    world_->Icon = &kit_.Panel("Icon", briefing, {Kit::kTopLeft, {30.0f, -30.0f}, {160.0f, 160.0f}}, Color::White());
    world_->missiontext =
        &kit_.Label("missiontext", briefing, {Kit::kTopRight, {-30.0f, -30.0f}, {400.0f, 200.0f}}, "", 22);
    WorldButton("PlayBtn", briefing, {Kit::kBottomLeft, {60.0f, 24.0f}, {220.0f, 56.0f}}, "Play", "MissionHandler");
    Button& cancel =
        kit_.UiButton("CancelBtn", briefing, {Kit::kBottomRight, {-60.0f, 24.0f}, {220.0f, 56.0f}}, "Cancel");
    GamePlaySceneKit::Bind(cancel, briefingPanel, "Close");
    world_->SceneLoading = briefing.Self();

    SceneObject& complete = kit_.Panel("MissionsComplete", overlays, {Kit::kTop, {0.0f, -140.0f}, {600.0f, 80.0f}},
                                       {0.1f, 0.5f, 0.15f, 0.95f}, false)
                                .Object();
    kit_.Label("Text", complete, {Kit::kCenter, {}, {580.0f, 70.0f}}, "Mission complete!", 36);
    world_->MissionsComplete = complete.Self();

    struct Result {
        const char* name;
        const char* text;
        const char* adOperation;
        ObjectRef VarnManager::*field;
    };
    constexpr Result kResults[] = {
        {"MissionPassedUI", "Mission passed  +100", "AdInter", &VarnManager::MissionPassedUI},
        {"MissionFailedUI", "Mission failed  -100", "ShowInter", &VarnManager::MissionFailedUI},
    };
    for (const Result& result : kResults) {
        SceneObject& panel =
            kit_.Panel(result.name, overlays, {Kit::kCenter, {}, {560.0f, 260.0f}}, kPanel, false).Object();
        auto& closer = panel.AddComponent<GamePlayScenePanel>();
        kit_.Label("Text", panel, {Kit::kTop, {0.0f, -30.0f}, {540.0f, 80.0f}}, result.text, 34);
        Button& next = kit_.UiButton("ContinueBtn", panel, {Kit::kBottom, {0.0f, 30.0f}, {220.0f, 56.0f}}, "Continue");
        GamePlaySceneKit::Bind(next, closer, "Close");
        BindWorld(next, result.adOperation);
        (*world_).*result.field = panel.Self();
    }

    SceneObject& cash = kit_.Label("Cash", overlays, {Kit::kTop, {0.0f, -200.0f}, {300.0f, 60.0f}}, "+10", 40,
                                   {1.0f, 0.85f, 0.1f, 1.0f})
                            .Object();
    cash.AddComponent<GamePlayScenePanel>().hideAfter = kCashCueSeconds;
    cash.SetActive(false);
    world_->Cash = cash.Self();
}

// The loading covers close themselves: the start-up cover after a moment, the interstitial
// panels when their bar is full, the rewarded-ad panel once it has asked for its ad.
void GamePlayScene::BuildLoadingOverlays(SceneObject& overlays) {
    InterstitialMatching& afterOffer = InterstitialMatching::CreatePanel(&overlays);
    afterOffer.Object().SetName("LoadingInst");
    world_->LoadingInst = afterOffer.Object().Self();
    InterstitialMatching& beforeMission = InterstitialMatching::CreatePanel(&overlays);
    beforeMission.Object().SetName("LoadingInstMission");
    beforeMission.missionloading = true;
    world_->LoadingInstMission = beforeMission.Object().Self();
    world_->RewardedLoading = RewardedLoadingAds::CreatePanel(&overlays, true).Object().Self();
    world_->AssetsLoading =
        TimedOverlay("AssetsLoading", overlays, "Loading the city...", kAssetsLoadingSeconds).Object().Self();
}

void GamePlayScene::BuildPausePanel(SceneObject& overlays) {
    SceneObject& panel =
        kit_.Panel("PausePanel", overlays, {Kit::kCenter, {}, {420.0f, 330.0f}}, kPanel, false).Object();
    auto& closer = panel.AddComponent<GamePlayScenePanel>();
    kit_.Label("Title", panel, {Kit::kTop, {0.0f, -14.0f}, {400.0f, 50.0f}}, "Paused", 34);
    Button& resume =
        WorldButton("ContinueBtn", panel, Place{Kit::kTop, {0.0f, -80.0f}, {260.0f, 56.0f}}, "Continue", "pauseoff");
    GamePlaySceneKit::Bind(resume, closer, "Close");
    WorldButton("RestartBtn", panel, Place{Kit::kTop, {0.0f, -150.0f}, {260.0f, 56.0f}}, "Restart", "Restart");
    WorldButton("HomeBtn", panel, Place{Kit::kTop, {0.0f, -220.0f}, {260.0f, 56.0f}}, "Main menu", "MainMenu");
    GamePlaySceneKit::Bind(*pauseButton_, closer, "Open");

    SceneObject& cutscene = kit_.Cover("CutScene", overlays, {0.0f, 0.0f, 0.0f, 0.85f}, false).Object();
    kit_.Label("Text", cutscene, {Kit::kCenter, {0.0f, 40.0f}, {800.0f, 80.0f}}, "Welcome to the city", 40);
    WorldButton("SkipBtn", cutscene, {Kit::kBottomRight, {-40.0f, 40.0f}, {160.0f, 56.0f}}, "Skip", "cutsceneoff");
    world_->CutScene = cutscene.Self();
}

Image& GamePlayScene::TimedOverlay(const char* name, SceneObject& parent, const char* caption, float seconds) {
    Image& cover = kit_.Cover(name, parent, {0.02f, 0.03f, 0.06f, 0.92f}, false);
    cover.Object().AddComponent<GamePlayScenePanel>().hideAfter = seconds;
    kit_.Label("Text", cover.Object(), {Kit::kCenter, {}, {800.0f, 80.0f}}, caption, 36);
    return cover;
}

// Templates the shooting levels and the damage copy from (they stay hidden here).
void GamePlayScene::BuildTemplates() {
    SceneObject& templates = kit_.Group("Templates", nullptr, {}, 0.0f, false);
    SceneObject& bonus = kit_.Group("DollarBonus", &templates);
    kit_.Shape("Coin", &bonus, PrimitiveMesh::Cylinder, {0.0f, 1.0f, 0.0f}, {0.8f, 0.08f, 0.8f},
               {1.0f, 0.8f, 0.1f, 1.0f});
    SceneObject& wreck = kit_.Group("CarBurnt", &templates);
    kit_.Shape("Shell", &wreck, PrimitiveMesh::Cube, {0.0f, 0.7f, 0.0f}, {1.9f, 1.2f, 4.4f},
               {0.1f, 0.08f, 0.07f, 1.0f});
    SceneObject& skeleton = kit_.Group("Skeleton", &templates);
    kit_.Shape("Bones", &skeleton, PrimitiveMesh::Capsule, {0.0f, 1.0f, 0.0f}, {0.6f, 1.0f, 0.6f},
               {0.95f, 0.95f, 0.9f, 1.0f});
    world_->DollarBonus = bonus.Self();
    world_->CarBurnt = wreck.Self();
    world_->Skeleton = skeleton.Self();
}

}  // namespace varn
