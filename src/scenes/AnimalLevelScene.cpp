/*
 * Completes the loaded animal level with content built in code. FillTerrain and FillKit look up
 * objects by path, name or type, inactive ones included, and skip whatever is absent. FillKit
 * paints the scenery, then hands over to FillPlayer and FillSpawner for the player and the enemy
 * list. The materials come from one LevelAssets instance, so the painted renderers and the game
 * manager hold the same material objects.
 */
#include "scenes/AnimalLevelScene.h"

#include <string>

#include "animalmode/DayNightCycle.h"
#include "animalmode/RandomSpawner.h"
#include "animalmode/Ulk_GameManager.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "frontend/MusicPlayer.h"
#include "keys/PrefKeys.h"
#include "packages/animal/AnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/ui/Slider.h"
#include "scenes/AnimalLevelSceneKit.h"

namespace varn {
namespace {

using TextureList = std::vector<std::shared_ptr<Texture>>;

// The level's shared materials and textures, made once per run like every other scene asset.
struct LevelAssets {
    std::shared_ptr<Material> trees = Material::Create("Trees");
    std::shared_ptr<Material> bark = Material::Create("Bark");
    std::shared_ptr<Material> rocks = Material::Create("Rocks");
    std::shared_ptr<Material> bridges = Material::Create("Bridges");
    std::shared_ptr<Material> coat = Material::Create("WolfCoat");
    // The tree, rock and bridge lists run in parallel: index 0 is forest, 1 desert, 2 snow. A new
    // environment needs an entry in each of them, in the same position.
    TextureList treeTextures, rockTextures, bridgeTextures, coats;
    // Same order as the texture lists, with the night sky added at index 3.
    std::vector<std::shared_ptr<Material>> skies;

    LevelAssets() {
        // Leafy green in the forest, dry olive in the desert, snow on the crowns and rocks up north.
        static constexpr struct {
            const char* name;
            // The crownTop and rockTop colours fill only the top row of their swatches, which is
            // how snow lies on crowns and rocks while the rest keeps its own colour.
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
            // Wood is passed for both colours, so a bridge has no separate top band.
            bridgeTextures.push_back(animallevel::Swatch(name + "Bridge", env.wood, env.wood));
        }
        // Bark gets one fixed colour for all environments and is not handed to the game manager,
        // unlike the trees, rocks and bridges.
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
    // Built on the first call and kept until the program ends, so every later call gets the same
    // materials.
    static LevelAssets assets;
    return assets;
}

// Gives the object's renderer this one material in place of its whole list. A null object is
// accepted, so callers can pass the result of FindChild unchecked.
void PaintShared(SceneObject* object, const std::shared_ptr<Material>& material) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<MeshRenderer>()) renderer->materials = {material};
}

}  // namespace

// The drawn terrain, the collider and the navigation triangles all derive from the same height
// grid. Change them together, or creatures will walk above or below the ground that is seen.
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
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "Tree7" passes and "OldTree" does not.
            if (name.rfind("Tree", 0) == 0) {
                // A tree is painted through its two named children; rocks and bridges carry the
                // renderer on the object itself.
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
        // The player's root is left out because FillPlayer has just given it a controller of its
        // own, which this loop would overwrite.
        if (&animator->Object() != root) animator->SetController(animallevel::CreatureAnimator());
    }
    if (auto* manager = engine.FindObjectOfType<Ulk_GameManager>(true)) {
        // The manager receives the very materials painted above, so a texture it sets on one of
        // them reaches all objects sharing it.
        manager->Skyboxes_Materails = assets.skies;
        manager->WolfMaterial = assets.coat;
        manager->WolfTexture = assets.coats;
        manager->TreesMaterial = assets.trees;
        manager->RockMaterial = assets.rocks;
        manager->BridgeMaterial = assets.bridges;
        manager->TreesTexture = assets.treeTextures;
        manager->RockTexture = assets.rockTextures;
        manager->BridgeTexture = assets.bridgeTextures;
        // One entry per level, in level order, from the same table FillSpawner reads, so the
        // target and the number of enemies agree.
        manager->DeathCountLevels.assign(std::begin(kKillTargets), std::end(kKillTargets));
    }
    if (auto* music = engine.FindObjectOfType<MusicPlayer>(true)) music->musicTracks = {animallevel::LevelMusic()};
    if (auto* day = engine.FindObjectOfType<DayNightCycle>(true)) {
        // The keys at times 0 and 1 hold the same colour, here and in the fog below, so going from
        // the end of a day to the next start makes no jump.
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
            // All models under the player share the one coat material, so a coat chosen for it
            // shows on whichever model is active.
            PaintShared(models->Child(i)->FindChild("Body"), assets.coat);
            PaintShared(models->Child(i)->FindChild("Head"), assets.coat);
        }
    }
    auto* controller = root.GetComponent<AnimalController>();
    auto* combat = root.GetComponent<Ulk_ThirdPerson>();
    // The bindings join these two components, so without either one there is nothing to connect,
    // and the health bar is left unset too.
    if (controller == nullptr || combat == nullptr) return;
    combat->enemyTemplates = animallevel::EnemyTemplates();
    // Operations are bound by name, so renaming one in Ulk_ThirdPerson means changing it here.
    // ValueKind::None says that the event passes no value.
    controller->onAttack.Add(*controller, combat->Self(), "MainAttackWolf", {}, ValueKind::None);
    controller->onHit.Add(*controller, combat->Self(), "HitWolf", {}, ValueKind::None);
    controller->onDeath.Add(*controller, combat->Self(), "TigerDeath", {}, ValueKind::None);
    controller->onJump.Add(*controller, combat->Self(), "JumpBtnEffect", {}, ValueKind::None);
    // The bar belongs to the HUD and not to the player's object, hence the lookup by full path.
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
    // Levels count from 0 to 19; any other saved number falls back to the first target, 3. Level
    // 4, for example, gives 5.
    const int target =
        (level >= 0 && level < 20) ? AnimalLevelScene::kKillTargets[level] : AnimalLevelScene::kKillTargets[0];
    // Mode 1 ignores the level and starts with 10 enemies.
    const int count = mode == 1 ? AnimalLevelScene::kEndlessEnemies : target;
    const auto& templates = animallevel::EnemyTemplates();
    // Stops at 15, the number of spawn points, should a larger target ever be added; the largest
    // now is 12.
    for (int i = 0; i < count && i < AnimalLevelScene::kEnemySpawnPoints; ++i) {
        // Every third enemy is template 1, the bear, and the others are template 0, the wolf. A
        // count of 5 gives wolf, wolf, bear, wolf, wolf. Entries are appended without clearing the
        // list, so this should run once per loaded scene.
        spawner->EnemyTemplates.push_back(templates[static_cast<std::size_t>(i % 3 == 2 ? 1 : 0)]);
    }
}

}  // namespace varn
