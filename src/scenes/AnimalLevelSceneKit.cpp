/*
 * Builds the animal level's assets by rule: the ground, colour swatches, sounds, animator
 * controllers and enemy templates. SampleAt is the single source of the ground's shape; Heights
 * stores its grid, and the terrain data, height queries and navigation triangles derive from that.
 * Shared assets sit in function-local statics, made on first use and returned again afterwards,
 * while Swatch and GroundTriangles make a new result on each call. BuildEnemy assembles one
 * creature from the few values that differ between kinds.
 */
#include "scenes/AnimalLevelSceneKit.h"
#include "platform/render/ModelTag.h"

#include <cmath>
#include <utility>

#include "animalmode/DeathCounter.h"
#include "animalmode/EnemyDamageReceiver.h"
#include "packages/animal/AnimalBiteBrain.h"
#include "packages/animal/AnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TerrainData.h"
#include "platform/render/TerrainLayer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/AnimalLevelScene.h"
#include "scenes/GamePlaySceneKit.h"

namespace varn::animallevel {
namespace {

constexpr int kResolution = AnimalLevelScene::kTerrainResolution;
constexpr float kSide = AnimalLevelScene::kTerrainSide;
// The low corner on both x and z, -80 for a side of 160, which puts the origin at the middle of
// the terrain.
constexpr float kCorner = -kSide / 2.0f;

// Gives a height as a fraction of kTerrainHeight. The waves add at most 0.12 + 0.05, so results
// stay between 0.33 and 0.67, or about 2.6 to 5.4 units of the 8 available. Sample (0, 0) is
// exactly 0.5, a height of 4.
float SampleAt(int x, int z) {
    // 33 samples span 32 steps, so dividing by 32 makes the last sample land on 1, the far edge.
    const float fx = static_cast<float>(x) / (kResolution - 1);
    const float fz = static_cast<float>(z) / (kResolution - 1);
    // Rolling ground around mid height: hills low enough to walk and run over.
    return 0.5f + 0.12f * std::sin(fx * 6.2831853f * 1.5f) * std::cos(fz * 6.2831853f) +
           0.05f * std::sin(fz * 6.2831853f * 3.0f);
}

// What sets one enemy apart from another. Mass, health, chase range and bite timing are the same
// for all and are set in BuildEnemy.
struct EnemyKind {
    const char* name;
    Color color;
    Vec3 size;
    float runSpeed;
    int biteDamage;
};

// Assembles an enemy with its body, health bar, hidden death effect and behaviour. The bar and the
// effect are made before the damage receiver, because the receiver is given references to both.
SceneObject& BuildEnemy(Engine& engine, const EnemyKind& kind) {
    GamePlaySceneKit kit(engine);
    SceneObject& enemy = engine.CreateObject(kind.name);
    enemy.SetTag("random");
    enemy.SetLayer(9);
    kit.Shape("Body", &enemy, PrimitiveMesh::Cube, {}, kind.size, kind.color);
    // The head's centre lies beyond the front of the body: for the wolf, 1.8 long, at z 1.08
    // against a half length of 0.9.
    kit.Shape("Head", &enemy, PrimitiveMesh::Sphere, {0, kind.size.y * 0.3f, kind.size.z * 0.6f},
              {kind.size.x * 0.8f, kind.size.x * 0.8f, kind.size.x * 0.8f}, kind.color);
    // The listed parts are the names of the two shapes above; keep them in step.
    ModelTag::Set(enemy, "Predator", kind.name, {"Body", "Head"});
    // The collider matches the body cube, so the head sticks out of it.
    enemy.AddComponent<BoxCollider>().size = kind.size;
    auto& body = enemy.AddComponent<Rigidbody>();
    body.mass = 40.0f;
    // Collisions may push the creature but cannot tip it over.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    enemy.AddComponent<Animator>().SetController(CreatureAnimator());
    enemy.AddComponent<AudioSource>().clip = DeathSound();
    SceneObject& bar = engine.CreateObject("HealthBar", &enemy);
    // Floats 0.6 above a point one full body height over the origin: y 1.6 for the wolf, 2.0 for
    // the bear.
    bar.GetTransform().SetLocalPosition({0, kind.size.y + 0.6f, 0});
    bar.AddComponent<RectTransform>();
    auto& slider = bar.AddComponent<Slider>();
    // The bar's maximum and value must equal the controller's maxHealth and health below, all 50,
    // or a fresh enemy would not show a full bar.
    slider.SetMaxValue(50.0f);
    slider.SetValue(50.0f);
    SceneObject& effect =
        kit.Shape("DeathEffect", &enemy, PrimitiveMesh::Sphere, {}, {1.5f, 1.5f, 1.5f}, {0.6f, 0.1f, 0.1f, 0.6f});
    // Hidden from the start; the receiver gets it below as its ParticleEffect.
    effect.SetActive(false);
    auto& controller = enemy.AddComponent<AnimalController>();
    // The body is centred on the object's origin, so its underside is half its height lower: 0.5
    // for the wolf, 0.7 for the bear.
    controller.footOffset = kind.size.y * 0.5f;
    controller.runSpeed = kind.runSpeed;
    controller.walkSpeed = kind.runSpeed * 0.5f;
    controller.maxHealth = 50;
    controller.health = 50;
    // Their bites do not hunt wildlife.
    controller.attackHitOperation.clear();
    // They notice the player from a stone's throw, not across the map, and bite at a pace a
    // new player can answer.
    auto& brain = enemy.AddComponent<AnimalBiteBrain>();
    brain.biteDamage = kind.biteDamage;
    brain.chaseRange = 24.0f;
    brain.biteInterval = 2.0f;
    brain.bitesPerTurn = 2;
    auto& receiver = enemy.AddComponent<EnemyDamageReceiver>();
    receiver.Healthbar = Ref<Slider>(&slider);
    receiver.ParticleEffect = effect.Self();
    enemy.AddComponent<DeathCounter>();
    return enemy;
}

}  // namespace

const std::vector<float>& Heights() {
    static const std::vector<float> heights = [] {
        std::vector<float> h(static_cast<std::size_t>(kResolution * kResolution));
        for (int z = 0; z < kResolution; ++z) {
            // Stored row by row along x, so sample (2, 1) is at index 1 * 33 + 2 = 35.
            // GroundTriangles reads the grid with the same formula.
            for (int x = 0; x < kResolution; ++x) h[static_cast<std::size_t>(z * kResolution + x)] = SampleAt(x, z);
        }
        return h;
    }();
    return heights;
}

// Takes scene coordinates and maps them to 0..1 across the terrain: x = -80 gives 0, x = 0 gives
// 0.5. Points outside are clamped, so they get the height of the nearest edge.
float GroundHeight(float x, float z) {
    const float u = std::fmin(1.0f, std::fmax(0.0f, (x - kCorner) / kSide));
    const float v = std::fmin(1.0f, std::fmax(0.0f, (z - kCorner) / kSide));
    return TerrainAsset()->GetInterpolatedHeight(u, v);
}

std::shared_ptr<Texture> Swatch(std::string name, Color body, Color top) {
    auto texture = Texture::Create(std::move(name), 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // A repeating pattern of four brightness steps from 0.92 to 1.07, so the swatch is not
            // flat. Pixel (1, 0) has remainder 3 and gets 1.07; pixel (1, 1) has remainder 0 and
            // gets 0.92.
            const float grain = 0.92f + 0.05f * static_cast<float>((x * 3 + y * 5) % 4);
            // Only the row y = 3 takes the top colour.
            const Color c = y == 3 ? top : body;
            texture->SetPixel(x, y, {c.r * grain, c.g * grain, c.b * grain, 1.0f});
        }
    }
    return texture;
}

std::shared_ptr<TerrainData> TerrainAsset() {
    static const std::shared_ptr<TerrainData> data = [] {
        auto terrain = TerrainData::Create({kSide, AnimalLevelScene::kTerrainHeight, kSide}, kResolution);
        terrain->SetHeights(kResolution, Heights());
        // Two layers per environment, in the order forest, desert, snow, so environment n owns
        // layers 2n and 2n + 1. Keep the pairs together when changing the table.
        static constexpr struct {
            const char* name;
            Color color;
        } kGrounds[6] = {{"ForestGrass", {0.36f, 0.55f, 0.24f}}, {"ForestMoss", {0.28f, 0.42f, 0.2f}},
                         {"DesertSand", {0.86f, 0.74f, 0.5f}},   {"DesertRock", {0.68f, 0.52f, 0.38f}},
                         {"SnowField", {0.92f, 0.94f, 0.97f}},   {"SnowIce", {0.74f, 0.84f, 0.92f}}};
        for (const auto& ground : kGrounds) {
            terrain->terrainLayers.push_back(
                TerrainLayer::Create(ground.name, Swatch(ground.name, ground.color, ground.color)));
        }
        return terrain;
    }();
    return data;
}

// Splits each of the 32 by 32 cells into two triangles along the diagonal from (x, z) to (x + 1, z
// + 1), three points per triangle, 6144 points in all.
std::vector<Vec3> GroundTriangles() {
    std::vector<Vec3> triangles;
    const auto& h = Heights();
    const float step = kSide / (kResolution - 1);
    const auto point = [&](int x, int z) {
        // Positions count from the terrain's corner, 0 to 160 in steps of 5, and not from kCorner
        // as in GroundHeight. The stored fraction is scaled to units here.
        return Vec3{x * step, h[static_cast<std::size_t>(z * kResolution + x)] * AnimalLevelScene::kTerrainHeight,
                    z * step};
    };
    triangles.reserve(static_cast<std::size_t>((kResolution - 1) * (kResolution - 1) * 6));
    for (int z = 0; z + 1 < kResolution; ++z) {
        for (int x = 0; x + 1 < kResolution; ++x) {
            // Both triangles list their corners in the order whose cross product points up;
            // swapping two corners would turn a face downwards.
            triangles.insert(triangles.end(), {point(x, z), point(x, z + 1), point(x + 1, z + 1)});
            triangles.insert(triangles.end(), {point(x, z), point(x + 1, z + 1), point(x + 1, z)});
        }
    }
    return triangles;
}

std::shared_ptr<const AudioClip> DeathSound() {
    static const auto clip = AudioClip::Create("CreatureDeath", 1.2f);
    return clip;
}

std::shared_ptr<const AudioClip> LevelMusic() {
    static const auto clip = AudioClip::Create("WildMusic", 90.0f);
    return clip;
}

// No transition leads into Attack, Hit_M or Death, so they have to be started by state name, and
// renaming a state breaks whoever plays it. Attack and Hit_M return to Idle once played through;
// Death has no way out.
std::shared_ptr<const AnimatorController> PlayerAnimator() {
    static const auto controller = AnimatorControllerBuilder("PlayerAnimal")
                                       .Int("Mode")
                                       .Float("Speed")
                                       .Bool("Grounded")
                                       .Layer("Base Layer")
                                       .State("Idle", 1.0f, true)
                                       .Pose(AnimatorPose::Idle)
                                       .State("Attack", 0.8f, false)
                                       .Pose(AnimatorPose::Attack)
                                       .State("Hit_M", 0.5f, false)
                                       .Pose(AnimatorPose::Hit)
                                       .State("Death", 1.5f, false)
                                       .Pose(AnimatorPose::Dead)
                                       .Transition("Attack", "Idle")
                                       .ExitTime(1.0f)
                                       .Transition("Hit_M", "Idle")
                                       .ExitTime(1.0f)
                                       .Build();
    return controller;
}

// Driven by three flags. Run and Attack are linked only through Idle, so a running creature must
// have "run" cleared before it can attack. Attack repeats until "attack" is cleared, and "die"
// leads from any state to Die, which has no transition back.
std::shared_ptr<const AnimatorController> CreatureAnimator() {
    static const auto controller = AnimatorControllerBuilder("Creature")
                                       .Bool("run")
                                       .Bool("attack")
                                       .Bool("die")
                                       .Layer("Base Layer")
                                       .State("Idle", 1.0f, true)
                                       .Pose(AnimatorPose::Idle)
                                       .State("Run", 0.6f, true)
                                       .Pose(AnimatorPose::Run)
                                       .State("Attack", 0.8f, true)
                                       .Pose(AnimatorPose::Attack)
                                       .State("Die", 1.5f, false)
                                       .Pose(AnimatorPose::Dead)
                                       .AnyStateTransition("Die")
                                       .If("die")
                                       .Transition("Idle", "Run")
                                       .If("run")
                                       .Transition("Run", "Idle")
                                       .IfNot("run")
                                       .Transition("Idle", "Attack")
                                       .If("attack")
                                       .Transition("Attack", "Idle")
                                       .IfNot("attack")
                                       .Build();
    return controller;
}

// The order is a contract: AnimalLevelScene::FillSpawner picks the wolf by index 0 and the bear by
// index 1, so add new kinds at the end.
const std::vector<PrefabRef>& EnemyTemplates() {
    static const std::vector<PrefabRef> templates = {
        MakePrefab("EnemyWolf",
                   [](Engine& engine) -> SceneObject& {
                       // Values follow EnemyKind's order: name, colour, size, run speed, bite
                       // damage. The wolf runs faster than the bear, 6.5 against 5, but bites for
                       // 5 instead of 8.
                       return BuildEnemy(engine, {"EnemyWolf", {0.4f, 0.4f, 0.45f, 1}, {0.8f, 1.0f, 1.8f}, 6.5f, 5});
                   }),
        MakePrefab("EnemyBear", [](Engine& engine) -> SceneObject& {
            return BuildEnemy(engine, {"EnemyBear", {0.35f, 0.22f, 0.12f, 1}, {1.2f, 1.4f, 2.2f}, 5.0f, 8});
        })};
    return templates;
}

}  // namespace varn::animallevel
