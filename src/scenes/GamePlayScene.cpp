#include "scenes/GamePlayScene.h"

#include <string>

#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_HandleManager.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionTriger.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "services/FirebaseHandler.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// Seconds of the in-game ad offer's countdown.
constexpr float kAdOfferCountdown = 60.0f;

struct ClipEntry {
    const char* name;
    float seconds;
};

// The effect clips by the index the world manager plays them with.
constexpr ClipEntry kEffectClips[] = {
    {"sfx_click", 0.2f},      {"sfx_barrier", 1.0f},     {"sfx_coin", 0.5f},     {"sfx_train_start", 2.0f},
    {"sfx_train_stop", 2.0f}, {"sfx_train_board", 1.5f}, {"sfx_car_door", 0.8f}, {"sfx_metal_hit", 0.6f},
    {"sfx_car_seat", 1.2f},   {"sfx_enemy_fall", 1.0f},
};

// Entry 0 is the open world's music, entries 2 and 3 the car radio.
constexpr ClipEntry kMusicClips[] = {
    {"music_gameplay", 120.0f},
    {"music_menu", 90.0f},
    {"radio_city_beats", 150.0f},
    {"radio_night_drive", 150.0f},
};

}  // namespace

GamePlayScene::GamePlayScene(Engine& engine) : kit_(engine) {}

void GamePlayScene::Build(Engine& engine) {
    GamePlayScene scene(engine);
    scene.BuildAll();
}

void GamePlayScene::BuildAll() {
    BuildManager();
    BuildLighting();
    BuildCity();
    BuildVenuePoses();
    BuildProps();
    BuildEnemies();
    BuildHeroes();
    BuildTrafficAnchor();
    BuildTraffic();
    BuildVehicles();
    BuildHud();
    BuildPhone();
    BuildMissions();
    BuildFrontEnd();
    BuildAudio();
    WireTriggerComponents();
}

// The world manager shares its object with the control hub (the failed-mission clean-up looks
// for the hub there), the reward chooser, the phone's entry into the mission list and the
// property offers.
void GamePlayScene::BuildManager() {
    Engine& engine = kit_.GetEngine();
    // The music source comes first: the manager starts the music as soon as it is active.
    SceneObject& music = kit_.Group("GameplayMusic");
    auto& source = music.AddComponent<AudioSource>();
    source.loop = true;
    source.volume = 0.6f;
    manager_ = &engine.CreateObject("GameManager");
    world_ = &manager_->AddComponent<VarnManager>();
    world_->countno = kAdOfferCountdown;
    hub_ = &manager_->AddComponent<Varn_HandleManager>();
    manager_->AddComponent<Varn_GiftSet>();
    phoneMissions_ = &manager_->AddComponent<Varn_MissionTriger>();
    phoneMissions_->namemodel = "GameManager";
    phoneMissions_->nameint = Varn_MissionTriger::kNoMission;
    missionTriggers_.push_back(phoneMissions_);
    manager_->AddComponent<Varn_AssetsManager>();
    world_->Audiosource = &manager_->AddComponent<AudioSource>();
    world_->GamePlaysource = &source;

    engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
}

void GamePlayScene::AddAudioClips(VarnManager& world) {
    for (const ClipEntry& clip : kEffectClips) world.AudioClip.push_back(AudioClip::Create(clip.name, clip.seconds));
    for (const ClipEntry& clip : kMusicClips) {
        world.GamePlayAudioClip.push_back(AudioClip::Create(clip.name, clip.seconds));
    }
}

void GamePlayScene::BuildAudio() {
    AddAudioClips(*world_);
    SceneObject& ambience = kit_.Group("CityAmbience");
    auto& street = ambience.AddComponent<AudioSource>();
    street.clip = AudioClip::Create("ambience_city", 30.0f);
    street.loop = true;
    street.playOnAwake = true;
    street.volume = 0.4f;
    world_->gamesound = ambience.Self();
}

// Every trigger component shows the same per-form buttons, so whichever one a rule runs on,
// and whichever one the manager hides a button through, the player sees one set of prompts.
void GamePlayScene::WireTriggerComponents() {
    for (Varn_TrigerManager* triggers : triggers_) {
        triggers->Player = world_->HeroModel;
        triggers->CarEnter = enter_.car;
        triggers->BikeEnter = enter_.bike;
        triggers->HeliEnter = enter_.heli;
        triggers->JetEnter = enter_.jet;
        triggers->DinoEnter = enter_.dino;
        triggers->TrainEnter = enter_.train;
        triggers->CycleEnter = enter_.cycle;
        triggers->CarSnatchbtn = enter_.snatch;
        triggers->DummyCarEnter = enter_.dummyCar;
    }
    for (Varn_MissionTriger* mission : missionTriggers_) mission->MissionPanel = missionPanel_->Self();
}

void GamePlayScene::BindWorld(Button& button, const char* operation, Value argument) const {
    GamePlaySceneKit::Bind(button, *world_, operation, std::move(argument));
}

Button& GamePlayScene::WorldButton(const char* name, SceneObject& parent, GamePlaySceneKit::UiPlace place,
                                   const char* caption, const char* operation, Value argument) const {
    Button& button = kit_.UiButton(name, parent, place, caption);
    BindWorld(button, operation, std::move(argument));
    return button;
}

}  // namespace varn
