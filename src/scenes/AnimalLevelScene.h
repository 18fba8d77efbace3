#pragma once

#include <string_view>

namespace varn {

class Engine;
class SceneObject;

// Build scene 5, data/scenes/Ulk_Level.scene: an animal level on a six-layer terrain in the saved environment, with shy
// and roaming wildlife on the navigation mesh, enemy creatures, the level panels and the HUD. docs/scenes.md has the
// layout.
class AnimalLevelScene {
public:
    static constexpr int kIndex = 5;
    static constexpr const char* kName = "Ulk_Level";
    // Kill targets of the twenty levels.
    static constexpr int kKillTargets[20] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12};
    static constexpr int kShyAnimals = 18;
    static constexpr int kRoamingAnimals = 14;
    static constexpr int kEnemySpawnPoints = 15;
    // Enemies the endless mode starts with (it then keeps at least ten).
    static constexpr int kEndlessEnemies = 10;
    // The terrain: its corner, its size, and its height samples per side.
    static constexpr float kTerrainSide = 160.0f;
    static constexpr float kTerrainHeight = 8.0f;
    static constexpr int kTerrainResolution = 33;
    // The terrain's heights, its drawn data and its walkable triangles, made by rule.
    static void FillTerrain(Engine& engine);
    // What the scene file cannot hold: the shared materials and textures, the animator
    // controllers, the enemy templates (how many depends on the saved mode and level), the
    // player's own bindings and health bar, the music list and the day's gradients.
    static void FillKit(Engine& engine);

private:
    static void FillPlayer(Engine& engine, SceneObject& root);
    static void FillSpawner(Engine& engine);
};

}  // namespace varn
