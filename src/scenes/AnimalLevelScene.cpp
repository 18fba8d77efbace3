#include "scenes/AnimalLevelScene.h"
#include "platform/render/ModelTag.h"

#include <string>

#include "animalmode/CoinHandler.h"
#include "animalmode/DayNightCycle.h"
#include "animalmode/PlayerEnabler.h"
#include "animalmode/RandomSpawner.h"
#include "animalmode/Random_Runner_General.h"
#include "animalmode/Runner_general.h"
#include "animalmode/TerrainTexture.h"
#include "animalmode/Ulk_GameManager.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "animalmode/Ulk_UiManager.h"
#include "frontend/MusicPlayer.h"
#include "frontend/SceneVolumes.h"
#include "frontend/SoundManager.h"
#include "keys/PrefKeys.h"
#include "packages/animal/AnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/app/CutscenePlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/AnimalLevelSceneKit.h"
#include "scenes/AnimalSelectionScene.h"
#include "scenes/GamePlaySceneKit.h"

namespace varn {
namespace {

using Kit = GamePlaySceneKit;
using Place = GamePlaySceneKit::UiPlace;
using TextureList = std::vector<std::shared_ptr<Texture>>;

constexpr float kCorner = -AnimalLevelScene::kTerrainSide / 2.0f;
constexpr int kPlayerLayer = 8;

// The level's shared materials and textures, made once per run like every other scene asset.
struct LevelAssets {
    std::shared_ptr<Material> trees = Material::Create("Trees");
    std::shared_ptr<Material> bark = Material::Create("Bark");
    std::shared_ptr<Material> rocks = Material::Create("Rocks");
    std::shared_ptr<Material> bridges = Material::Create("Bridges");
    std::shared_ptr<Material> coat = Material::Create("WolfCoat");
    TextureList treeTextures, rockTextures, bridgeTextures, coats;
    std::vector<std::shared_ptr<Material>> skies;

    LevelAssets() {
        // Leafy green in the forest, dry olive in the desert, snow on the crowns and rocks up north.
        static constexpr struct {
            const char* name;
            Color leaves, crownTop, rock, rockTop, wood;
        } kEnvironments[3] = {{"Forest",
                               {0.2f, 0.45f, 0.18f},
                               {0.26f, 0.52f, 0.22f},
                               {0.5f, 0.5f, 0.48f},
                               {0.55f, 0.55f, 0.52f},
                               {0.45f, 0.3f, 0.16f}},
                              {"Desert",
                               {0.45f, 0.5f, 0.22f},
                               {0.5f, 0.55f, 0.25f},
                               {0.66f, 0.5f, 0.36f},
                               {0.72f, 0.56f, 0.4f},
                               {0.55f, 0.4f, 0.24f}},
                              {"Snow",
                               {0.16f, 0.34f, 0.22f},
                               {0.95f, 0.96f, 0.98f},
                               {0.48f, 0.5f, 0.54f},
                               {0.94f, 0.95f, 0.97f},
                               {0.4f, 0.28f, 0.18f}}};
        for (const auto& env : kEnvironments) {
            const std::string name(env.name);
            treeTextures.push_back(animallevel::Swatch(name + "Trees", env.leaves, env.crownTop));
            rockTextures.push_back(animallevel::Swatch(name + "Rocks", env.rock, env.rockTop));
            bridgeTextures.push_back(animallevel::Swatch(name + "Bridge", env.wood, env.wood));
        }
        bark->color = {0.4f, 0.26f, 0.14f, 1.0f};
        static constexpr const char* kCoats[4] = {"CoatWhite", "CoatBlue", "CoatGreen", "CoatRed"};
        for (const char* name : kCoats) coats.push_back(Texture::Create(name, 4, 4));
        static constexpr const char* kSkies[4] = {"SkyForest", "SkyDesert", "SkySnow", "SkyNight"};
        for (const char* name : kSkies) {
            auto sky = Material::Create(name, "Skybox/Procedural");
            sky->SetFloat("_Exposure", 1.0f);
            skies.push_back(sky);
        }
    }
};

LevelAssets& Assets() {
    static LevelAssets assets;
    return assets;
}

Vec3 OnGround(float x, float z, float above = 0.0f) {
    return {x, animallevel::GroundHeight(x, z) + above, z};
}

// A shape drawn with one of the level's shared materials, which the kit gives it (PaintShared).
SceneObject& Painted(Engine& engine, const std::string& name, SceneObject* parent, PrimitiveMesh mesh, Vec3 position,
                     Vec3 size) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(size);
    object.AddComponent<MeshRenderer>().primitive = mesh;
    return object;
}

void PaintShared(SceneObject* object, const std::shared_ptr<Material>& material) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<MeshRenderer>()) renderer->materials = {material};
}

Terrain& BuildTerrain(Engine& engine) {
    SceneObject& ground = engine.CreateObject("Terrain");
    ground.SetTag("Stone");
    ground.GetTransform().SetPosition({kCorner, 0, kCorner});
    auto& terrain = ground.AddComponent<Terrain>();
    auto& collider = ground.AddComponent<TerrainCollider>();
    collider.size = {AnimalLevelScene::kTerrainSide, AnimalLevelScene::kTerrainHeight, AnimalLevelScene::kTerrainSide};
    ground.AddComponent<NavMeshSource>().shape = NavMeshSourceShape::Mesh;
    ground.AddComponent<TerrainTexture>();
    return terrain;
}

SceneObject& BuildEnvironment(Engine& engine) {
    SceneObject& env = engine.CreateObject("Environment");
    env.SetActive(false);
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 0.2618f;
        const float radius = 30.0f + static_cast<float>(i % 4) * 9.0f;
        const Vec3 at = OnGround(std::cos(angle) * radius, std::sin(angle) * radius);
        SceneObject& tree = engine.CreateObject("Tree" + std::to_string(i), &env);
        tree.GetTransform().SetLocalPosition(at);
        tree.AddComponent<BoxCollider>().size = {0.8f, 6.0f, 0.8f};
        tree.GetComponent<BoxCollider>()->center = {0, 3, 0};
        Painted(engine, "Trunk", &tree, PrimitiveMesh::Cylinder, {0, 1.5f, 0}, {0.6f, 1.5f, 0.6f});
        Painted(engine, "Crown", &tree, PrimitiveMesh::Sphere, {0, 4.5f, 0}, {3, 3, 3});
    }
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 0.63f + 0.3f;
        const Vec3 at = OnGround(std::cos(angle) * 55.0f, std::sin(angle) * 55.0f, 0.5f);
        Painted(engine, "Rock" + std::to_string(i), &env, PrimitiveMesh::Sphere, at, {3, 2, 3})
            .AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -20.0f : 25.0f;
        Painted(engine, "Bridge" + std::to_string(i), &env, PrimitiveMesh::Cube, OnGround(x, 40.0f, 0.6f),
                {4, 0.3f, 12});
    }
    return env;
}

Slider& HealthSlider(Engine& engine, SceneObject& parent, const char* name, float max) {
    SceneObject& bar = engine.CreateObject(name, &parent);
    bar.AddComponent<RectTransform>();
    auto& slider = bar.AddComponent<Slider>();
    slider.SetMaxValue(max);
    slider.SetValue(max);
    return slider;
}

struct Player {
    SceneObject* root = nullptr;
    AnimalController* controller = nullptr;
    Ulk_ThirdPerson* combat = nullptr;
    SceneObject* models = nullptr;
    SceneObject* shadow = nullptr;
};

SceneObject& Effect(Engine& engine, SceneObject& parent, const char* name, Color color, float timer) {
    Kit kit(engine);
    SceneObject& effect = kit.Shape(name, &parent, PrimitiveMesh::Sphere, {0, 0.5f, 1.5f}, {1.5f, 0.4f, 1.5f}, color);
    effect.SetActive(false);
    effect.AddComponent<CoinHandler>().Timer = timer;
    return effect;
}

Player BuildPlayer(Engine& engine) {
    Kit kit(engine);
    Player player;
    SceneObject& root = engine.CreateObject("PlayerAnimal");
    root.SetTag("Player");
    root.SetLayer(kPlayerLayer);
    root.GetTransform().SetPosition(OnGround(0, 0, 1.0f));
    root.AddComponent<BoxCollider>().size = {0.9f, 1.0f, 1.8f};
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 60.0f;
    root.AddComponent<Animator>();
    SceneObject& models = kit.Group("Models", &root);
    auto& enabler = root.AddComponent<PlayerEnabler>();
    for (int c = 0; c < 5; ++c) {
        const std::string kind(AnimalSelectionScene::kCreatureKinds[c]);
        SceneObject& model = kit.Group("Creature" + kind, &models, {}, 0.0f, false);
        model.SetTag("Creature" + kind);
        Painted(engine, "Body", &model, PrimitiveMesh::Cube, {}, {0.9f, 1.0f, 1.8f});
        Painted(engine, "Head", &model, PrimitiveMesh::Sphere, {0, 0.4f, 1.1f}, {0.7f, 0.7f, 0.7f});
        ModelTag::Set(model, "Creature", kind, {"Body", "Head"});
        enabler.Player.push_back(model.Self());
    }
    SceneObject& shadow =
        kit.Shape("Shadow", &root, PrimitiveMesh::Quad, {0, -0.49f, 0}, {1.2f, 2.0f, 1}, {0, 0, 0, 0.3f});
    shadow.GetTransform().SetLocalRotation(Quat::Euler(90, 0, 0));
    ModelTag::Set(root, "Shadow", "", {"Shadow"});
    SceneObject& camera = kit.Group("MainCamera", &root, {0, 4, -8});
    camera.GetTransform().SetLocalRotation(Quat::Euler(15, 0, 0));
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();

    auto& controller = root.AddComponent<AnimalController>();
    controller.playerInput = true;
    auto& combat = root.AddComponent<Ulk_ThirdPerson>();
    combat.GroundHit = Effect(engine, root, "GroundHit", {0.8f, 0.7f, 0.5f, 0.7f}, 0.5f).Self();
    combat.JumpSlash = Effect(engine, root, "JumpSlash", {0.6f, 0.8f, 1.0f, 0.7f}, 0.5f).Self();
    combat.coinParticle = Effect(engine, root, "CoinEffect", {1.0f, 0.85f, 0.2f, 0.8f}, 1.5f).Self();
    combat.CheckPointBlast = Effect(engine, root, "CheckPointBlast", {1, 1, 1, 0.5f}, 1.5f).Self();
    player = {&root, &controller, &combat, &models, &shadow};
    return player;
}

// The shy deer and the roaming boars, spread over the terrain away from the player's start.
void BuildWildlife(Engine& engine, SceneObject& coinImage) {
    Kit kit(engine);
    SceneObject& group = kit.Group("Wildlife");
    const int total = AnimalLevelScene::kShyAnimals + AnimalLevelScene::kRoamingAnimals;
    for (int i = 0; i < total; ++i) {
        const bool shy = i < AnimalLevelScene::kShyAnimals;
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 18.0f + static_cast<float>((i * 7) % 45);
        const std::string name = (shy ? "ShyDeer" : "RoamingBoar") + std::to_string(i);
        SceneObject& animal = engine.CreateObject(name, &group);
        animal.SetTag("Animal");
        animal.GetTransform().SetPosition(OnGround(std::cos(angle) * radius, std::sin(angle) * radius, 0.5f));
        const Color color = shy ? Color(0.7f, 0.5f, 0.3f, 1) : Color(0.3f, 0.25f, 0.2f, 1);
        kit.Shape("Body", &animal, PrimitiveMesh::Cube, {}, {0.6f, 0.9f, 1.4f}, color);
        ModelTag::Set(animal, "Wildlife", shy ? "Deer" : "Boar", {"Body"});
        animal.AddComponent<BoxCollider>().size = {0.6f, 0.9f, 1.4f};
        auto& body = animal.AddComponent<Rigidbody>();
        body.isKinematic = true;
        animal.AddComponent<Animator>();
        animal.AddComponent<AudioSource>().clip = animallevel::DeathSound();
        auto& agent = animal.AddComponent<NavMeshAgent>();
        agent.baseOffset = 0.45f;
        SceneObject& barGroup = kit.Group("Bar", &animal, {0, 1.2f, 0});
        Slider& bar = HealthSlider(engine, barGroup, "HealthBar", 100.0f);
        SceneObject& blood =
            kit.Shape("Blood", &animal, PrimitiveMesh::Sphere, {}, {1, 0.2f, 1}, {0.6f, 0.0f, 0.0f, 0.7f});
        blood.SetActive(false);
        if (shy) {
            auto& deer = animal.AddComponent<Runner_general>();
            deer.walkSpeed = 2.0f;
            deer.runSpeed = 7.0f;
            deer.runawayDistance = 25.0f;
            deer.killReward = 5;
            deer.Radius = 8;
            deer.radiusBack = 20;
            deer.array_offset = 1.0f;
            deer.damage = 100;
            deer.damageRange = 4.0f;
            deer.health = Ref<Slider>(&bar);
            deer.coinmoverimage = coinImage.Self();
            deer.looktowardrange = 15.0f;
            deer.lookToward = 5;
            deer.bloodParticles = blood.Self();
        } else {
            auto& boar = animal.AddComponent<Random_Runner_General>();
            boar.isOpenWorld = false;
            boar.walkSpeed = 1.5f;
            boar.runSpeed = 5.0f;
            boar.runawayDistance = 20.0f;
            boar.lookingSpeed = 4.0f;
            boar.animalRange = 10;
            boar.animalRangeBack = 20;
            boar.bloodParticles = blood.Self();
            boar.coinmoverimage = coinImage.Self();
            boar.killReward = 10;
            boar.damage = 34;
            boar.damageRange = 4.0f;
            boar.health = Ref<Slider>(&bar);
        }
    }
}

void BuildSpawning(Engine& engine, Player& player) {
    Kit kit(engine);
    SceneObject& group = kit.Group("SpawnPoints");
    for (int i = 0; i < AnimalLevelScene::kEnemySpawnPoints; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / AnimalLevelScene::kEnemySpawnPoints;
        const float radius = 28.0f + static_cast<float>(i % 3) * 6.0f;
        SceneObject& point = kit.Group("EnemySpawn" + std::to_string(i), &group);
        point.GetTransform().SetPosition(OnGround(std::cos(angle) * radius, std::sin(angle) * radius, 1.2f));
        point.GetTransform().SetRotation(Quat::Euler(0, -angle * 57.29578f - 90.0f, 0));
        player.combat->spawnPoints.push_back(point.Self());
    }
    SceneObject& starts = kit.Group("PlayerStarts");
    std::vector<ObjectRef> poses;
    for (int i = 0; i < 4; ++i) {
        SceneObject& pose = kit.Group("PlayerStart" + std::to_string(i), &starts);
        const float x = (i % 2 == 0 ? -6.0f : 6.0f);
        const float z = (i < 2 ? -6.0f : 6.0f);
        pose.GetTransform().SetPosition(OnGround(x, z, 1.0f));
        poses.push_back(pose.Self());
    }
    // The spawner places the player and the enemy set as it becomes active: it is switched on
    // once its lists are complete.
    SceneObject& spawnerObject = engine.CreateObject("EnemySpawner");
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<RandomSpawner>();
    spawner.Player = player.root->Self();
    spawner.PlayerRandomPos = poses;
    spawner.spawnPoints = player.combat->spawnPoints;
    spawnerObject.SetActive(true);
}

Button& HudButton(const Kit& kit, SceneObject& parent, const char* name, Place place, const char* caption,
                  const Component& target, const char* operation) {
    Button& button = kit.UiButton(name, parent, place, caption);
    Kit::Bind(button, target, operation);
    return button;
}

Image& LevelPanel(const Kit& kit, SceneObject& canvas, const char* name, const char* title) {
    Image& panel = kit.Panel(name, canvas, {{0.5f, 0.5f}, {}, {640, 420}}, {0.05f, 0.08f, 0.1f, 0.92f}, false);
    kit.Label("Title", panel.Object(), {Kit::kTop, {0, -50}, {600, 70}}, title, 40);
    return panel;
}

void BuildInterface(Engine& engine, Ulk_UiManager& ui, Ulk_GameManager& manager, Player& player) {
    Kit kit(engine);
    SceneObject& hud = kit.UiCanvas("PlayerHud", 1);
    manager.PlayerCanvas.push_back(hud.Self());
    Image& killsBack = kit.Panel("KillCounterBack", hud, {Kit::kTop, {0, -40}, {200, 56}}, {0.05f, 0.08f, 0.1f, 0.7f});
    killsBack.raycastTarget = false;
    Text& kills = kit.Label("KillCounter", hud, {Kit::kTop, {0, -40}, {240, 50}}, "0/0", 34);
    manager.KillCounter = Ref<Text>(&kills);
    ui.KillCounter = kills.Object().Self();
    SceneObject& healthGroup = kit.UiGroup("Wolfhealthbar", hud, {Kit::kTopLeft, {170, -40}, {300, 30}});
    // A slider on an image is drawn as a bar.
    Image& track = kit.Panel("Slider", healthGroup, {{0.5f, 0.5f}, {}, {300, 30}}, {0.2f, 0.0f, 0.0f, 0.8f});
    auto& health = track.Object().AddComponent<Slider>();
    health.interactable = false;
    ui.Wolfhealthbar = healthGroup.Self();
    kit.Label("Caption", healthGroup, {{0.5f, 0.5f}, {}, {300, 30}}, "Health", 20);
    Image& map = kit.Panel("MiniMap", hud, {Kit::kTopRight, {-110, -110}, {180, 180}}, {0.1f, 0.2f, 0.1f, 0.6f});
    ui.minMap = map.Object().Self();
    HudButton(kit, hud, "AttackBtn", {Kit::kBottomRight, {-110, 110}, {160, 160}}, "Bite", *player.controller, "Bite");
    HudButton(kit, hud, "PawBtn", {Kit::kBottomRight, {-290, 80}, {120, 120}}, "Paw", *player.controller, "Paw");
    HudButton(kit, hud, "JumpBtn", {Kit::kBottomRight, {-110, 300}, {120, 120}}, "Jump", *player.controller, "Jump");
    HudButton(kit, hud, "PauseBtn", {Kit::kTopLeft, {60, -100}, {90, 60}}, "II", ui, "Ulk_LevelPause");
    ui.WolfHud = hud.Self();

    SceneObject& canvas = kit.UiCanvas("LevelUi", 5);
    Image& pause = LevelPanel(kit, canvas, "LevelPause", "Paused");
    HudButton(kit, pause.Object(), "ResumeBtn", {{0.5f, 0.5f}, {0, 40}, {260, 70}}, "Resume", ui, "Ulk_LevelResume");
    HudButton(kit, pause.Object(), "RestartBtn", {{0.5f, 0.5f}, {0, -50}, {260, 70}}, "Restart", ui,
              "Ulk_RestartLevel");
    HudButton(kit, pause.Object(), "HomeBtn", {{0.5f, 0.5f}, {0, -140}, {260, 70}}, "Home", ui, "Ulk_PauseHome");
    ui.levelPause = pause.Object().Self();
    Image& complete = LevelPanel(kit, canvas, "LevelComplete", "Level complete!");
    ui.LevelPayText = Ref<Text>(&kit.Label("Pay", complete.Object(), {{0.5f, 0.5f}, {0, 90}, {600, 50}}, "", 30));
    HudButton(kit, complete.Object(), "NextBtn", {{0.5f, 0.5f}, {0, 0}, {260, 70}}, "Next", ui, "Ulk_NextLevel");
    HudButton(kit, complete.Object(), "HomeBtn", {{0.5f, 0.5f}, {0, -100}, {260, 70}}, "Home", ui, "Ulk_CompleteHome");
    ui.levelComplete = complete.Object().Self();
    Image& failed = LevelPanel(kit, canvas, "LevelFailed", "You were defeated");
    HudButton(kit, failed.Object(), "RestartBtn", {{0.5f, 0.5f}, {0, 20}, {260, 70}}, "Retry", ui, "Ulk_RestartLevel");
    HudButton(kit, failed.Object(), "SkipBtn", {{0.5f, 0.5f}, {0, -70}, {260, 70}}, "Skip level", ui, "OnSkipLevelBtn");
    HudButton(kit, failed.Object(), "HomeBtn", {{0.5f, 0.5f}, {0, -160}, {260, 70}}, "Home", ui, "Ulk_PauseHome");
    ui.levelFailed = failed.Object().Self();
    Image& loading = kit.Cover("LoadingPanel", canvas, {0.05f, 0.05f, 0.05f, 0.95f}, false);
    kit.Label("Text", loading.Object(), {{0.5f, 0.6f}, {}, {700, 70}}, "Watch to skip the level", 36);
    HudButton(kit, loading.Object(), "SkipRewardBtn", {{0.5f, 0.4f}, {}, {260, 70}}, "Skip", ui, "OnSkiplevelReward");
    ui.LoadingPanel = loading.Object().Self();
    Image& pauseBreak = kit.Cover("LoadingBreakPanel", canvas, {0.05f, 0.05f, 0.05f, 0.8f}, false);
    kit.Label("Text", pauseBreak.Object(), {{0.5f, 0.5f}, {}, {700, 70}}, "Catch your breath...", 36);
    ui.LoadingBreakPanel = pauseBreak.Object().Self();
    Image& fade = kit.Cover("FadeIn", canvas, {0, 0, 0, 0.5f}, false);
    ui.fadeIn = fade.Object().Self();
}

// The saved volumes in the level: the sound manager sets the music and the clicks, every other
// source (hit music included) follows the music or sound volume.
void BuildSound(Engine& engine, AudioSource& music, AudioSource& click, AudioSource& hitMusic) {
    SceneObject& soundObject = engine.CreateObject("SoundManager");
    soundObject.SetActive(false);
    auto& sound = soundObject.AddComponent<SoundManager>();
    sound.Volume = Ref<AudioSource>(&music);
    sound.Sound = Ref<AudioSource>(&click);
    auto& volumes = soundObject.AddComponent<SceneVolumes>();
    volumes.managed = {sound.Volume, sound.Sound};
    volumes.music = {Ref<AudioSource>(&hitMusic)};
    soundObject.SetActive(true);
}

SceneObject& CoinImage(Engine& engine) {
    Kit kit(engine);
    SceneObject& canvas = kit.UiCanvas("CoinCanvas", 3);
    Image& coin = kit.Panel("CoinMover", canvas, {Kit::kTop, {0, -120}, {80, 80}}, {1.0f, 0.85f, 0.2f, 1}, false);
    return coin.Object();
}

}  // namespace

void AnimalLevelScene::Build(Engine& engine) {
    // The interface manager comes first: it sets itself up before anything else in the level.
    SceneObject& uiObject = engine.CreateObject("UiManager");
    uiObject.SetActive(false);
    auto& ui = uiObject.AddComponent<Ulk_UiManager>();
    auto& click = uiObject.AddComponent<AudioSource>();
    click.clip = animallevel::ClickSound();
    ui.btnClickedSound = Ref<AudioSource>(&click);

    SceneObject& managerObject = engine.CreateObject("GameManager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<Ulk_GameManager>();
    auto& music = managerObject.AddComponent<AudioSource>();
    music.clip = animallevel::LevelMusic();
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.8f;
    manager.gamePlayMusic = Ref<AudioSource>(&music);
    // The music player keeps the level music going; when the player animal is hit its hit music
    // joins for a while.
    auto& musicPlayer = managerObject.AddComponent<MusicPlayer>();
    SceneObject& hitMusic = engine.CreateObject("HitMusic", &managerObject);
    hitMusic.SetActive(false);
    auto& hitSource = hitMusic.AddComponent<AudioSource>();
    hitSource.clip = AudioClip::Create("music_hit", 7.0f);
    hitSource.playOnAwake = true;
    hitSource.volume = 0.6f;
    musicPlayer.wolfmusic = hitMusic.Self();

    manager.MainTerrain = Ref<Terrain>(&BuildTerrain(engine));
    manager.Env = BuildEnvironment(engine).Self();
    SceneObject& sun = engine.CreateObject("Sun");
    sun.GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 0.9f;
    manager.DirectionalLight = Ref<Light>(&light);
    engine.CreateObject("DayNight").AddComponent<DayNightCycle>();

    Player player = BuildPlayer(engine);
    manager.PlayerData = {player.models->Self(), player.shadow->Self()};
    SceneObject& cutscene = engine.CreateObject("CutsceneSkinUpgrade");
    cutscene.SetActive(false);
    auto& cut = cutscene.AddComponent<CutscenePlayer>();
    cut.duration = Ulk_GameManager::kCutsceneSeconds;
    cut.playOnAwake = false;
    manager.CutsceneSkinUpgrade = cutscene.Self();

    BuildInterface(engine, ui, manager, player);
    BuildWildlife(engine, CoinImage(engine));
    uiObject.SetActive(true);
    managerObject.SetActive(true);
    BuildSpawning(engine, player);
    BuildSound(engine, music, click, hitSource);
    FillTerrain(engine);
    FillKit(engine);
}

void AnimalLevelScene::FillTerrain(Engine& engine) {
    SceneObject* ground = engine.FindIncludingInactive("/Terrain");
    if (ground == nullptr) return;
    if (auto* terrain = ground->GetComponent<Terrain>()) terrain->terrainData = animallevel::TerrainAsset();
    if (auto* collider = ground->GetComponent<TerrainCollider>())
        collider->SetHeights(AnimalLevelScene::kTerrainResolution, animallevel::Heights());
    if (auto* nav = ground->GetComponent<NavMeshSource>()) nav->triangles = animallevel::GroundTriangles();
}

void AnimalLevelScene::FillKit(Engine& engine) {
    LevelAssets& assets = Assets();
    if (SceneObject* env = engine.FindIncludingInactive("/Environment")) {
        for (int i = 0; i < env->ChildCount(); ++i) {
            SceneObject& child = *env->Child(i);
            const std::string& name = child.Name();
            if (name.rfind("Tree", 0) == 0) {
                PaintShared(child.FindChild("Trunk"), assets.bark);
                PaintShared(child.FindChild("Crown"), assets.trees);
            } else if (name.rfind("Rock", 0) == 0) {
                PaintShared(&child, assets.rocks);
            } else if (name.rfind("Bridge", 0) == 0) {
                PaintShared(&child, assets.bridges);
            }
        }
    }
    SceneObject* root = engine.FindIncludingInactive("/PlayerAnimal");
    if (root != nullptr) FillPlayer(engine, *root);
    std::vector<Animator*> animators;
    engine.FindObjectsOfType(animators, true);
    for (Animator* animator : animators) {
        if (&animator->Object() != root) animator->SetController(animallevel::CreatureAnimator());
    }
    if (auto* manager = engine.FindObjectOfType<Ulk_GameManager>(true)) {
        manager->Skyboxes_Materails = assets.skies;
        manager->WolfMaterial = assets.coat;
        manager->WolfTexture = assets.coats;
        manager->TreesMaterial = assets.trees;
        manager->RockMaterial = assets.rocks;
        manager->BridgeMaterial = assets.bridges;
        manager->TreesTexture = assets.treeTextures;
        manager->RockTexture = assets.rockTextures;
        manager->BridgeTexture = assets.bridgeTextures;
        manager->DeathCountLevels.assign(std::begin(kKillTargets), std::end(kKillTargets));
    }
    if (auto* music = engine.FindObjectOfType<MusicPlayer>(true)) music->musicTracks = {animallevel::LevelMusic()};
    if (auto* day = engine.FindObjectOfType<DayNightCycle>(true)) {
        day->ambientGradient.SetKeys(
            {{{0.1f, 0.1f, 0.2f, 1}, 0.0f}, {{0.8f, 0.8f, 0.7f, 1}, 0.5f}, {{0.1f, 0.1f, 0.2f, 1}, 1.0f}}, {});
        day->fogGradient.SetKeys(
            {{{0.05f, 0.05f, 0.1f, 1}, 0.0f}, {{0.7f, 0.75f, 0.8f, 1}, 0.5f}, {{0.05f, 0.05f, 0.1f, 1}, 1.0f}}, {});
        // The cycle brightens whichever sky the level shows.
        day->proceduralSkybox = nullptr;
    }
    FillSpawner(engine);
}

void AnimalLevelScene::FillPlayer(Engine& engine, SceneObject& root) {
    LevelAssets& assets = Assets();
    if (auto* animator = root.GetComponent<Animator>()) animator->SetController(animallevel::PlayerAnimator());
    if (SceneObject* models = root.FindChild("Models")) {
        for (int i = 0; i < models->ChildCount(); ++i) {
            PaintShared(models->Child(i)->FindChild("Body"), assets.coat);
            PaintShared(models->Child(i)->FindChild("Head"), assets.coat);
        }
    }
    auto* controller = root.GetComponent<AnimalController>();
    auto* combat = root.GetComponent<Ulk_ThirdPerson>();
    if (controller == nullptr || combat == nullptr) return;
    combat->enemyTemplates = animallevel::EnemyTemplates();
    controller->onAttack.Add(*controller, combat->Self(), "MainAttackWolf", {}, ValueKind::None);
    controller->onHit.Add(*controller, combat->Self(), "HitWolf", {}, ValueKind::None);
    controller->onDeath.Add(*controller, combat->Self(), "TigerDeath", {}, ValueKind::None);
    controller->onJump.Add(*controller, combat->Self(), "JumpBtnEffect", {}, ValueKind::None);
    if (SceneObject* bar = engine.FindIncludingInactive("/PlayerHud/Wolfhealthbar/Slider")) {
        if (auto* slider = bar->GetComponent<Slider>()) controller->SetHealthBar(Ref<Slider>(slider));
    }
}

// How many enemies come, and which, depends on the saved mode and level.
void AnimalLevelScene::FillSpawner(Engine& engine) {
    auto* spawner = engine.FindObjectOfType<RandomSpawner>(true);
    if (spawner == nullptr) return;
    const int mode = keys::Read(keys::ModeNo);
    const int level = keys::Read(keys::Level_1);
    const int target =
        (level >= 0 && level < 20) ? AnimalLevelScene::kKillTargets[level] : AnimalLevelScene::kKillTargets[0];
    const int count = mode == 1 ? AnimalLevelScene::kEndlessEnemies : target;
    const auto& templates = animallevel::EnemyTemplates();
    for (int i = 0; i < count && i < AnimalLevelScene::kEnemySpawnPoints; ++i) {
        spawner->EnemyTemplates.push_back(templates[static_cast<std::size_t>(i % 3 == 2 ? 1 : 0)]);
    }
}

}  // namespace varn
