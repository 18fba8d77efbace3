#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Light;
class Material;
class Terrain;
class Text;
class Texture;

// The level manager of an animal level: dresses the scene for the saved environment, counts
// kills against the level's target and completes the level, cycles the sky, and serves the coat
// upgrades and coin rewards that scene events grant.
class Ulk_GameManager : public Component {
    VARN_COMPONENT(Ulk_GameManager)

    static constexpr float kCompletionDelaySeconds = 2.0f;
    static constexpr float kCutsceneSeconds = 6.0f;

    static Ref<Ulk_GameManager> instance;

    std::vector<ObjectRef> PlayerData;
    std::vector<ObjectRef> PlayerCanvas;
    std::vector<std::shared_ptr<Material>> Skyboxes_Materails;
    std::shared_ptr<Material> WolfMaterial;
    // 0 white, 1 blue, 2 green, 3 red.
    std::vector<std::shared_ptr<Texture>> WolfTexture;
    Ref<Light> DirectionalLight;
    Ref<AudioSource> gamePlayMusic;
    bool TestLevel = false;
    int TestLevelNo = 0;
    ObjectRef Mode_1;
    ObjectRef Mode_2;
    std::shared_ptr<Material> TreesMaterial;
    std::shared_ptr<Material> RockMaterial;
    std::shared_ptr<Material> BridgeMaterial;
    std::vector<std::shared_ptr<Texture>> TreesTexture;
    std::vector<std::shared_ptr<Texture>> RockTexture;
    std::vector<std::shared_ptr<Texture>> BridgeTexture;
    ObjectRef Env;
    std::vector<int> DeathCountLevels;
    int TotalDeath = 0;
    Ref<Text> KillCounter;
    Ref<Terrain> MainTerrain;
    ObjectRef CutsceneSkinUpgrade;
    bool SkinRed = false;
    bool SkinGreen = false;
    bool SkinBlue = false;
    bool SkinWhite = false;
    bool GameCoin = false;

    void OnCreate() override;

    // Counts one kill.
    void CheckLevelComplete();
    void RefreshTerrain();
    void ChangeWheather();
    void WolfSkinChangeGameplay();
    void HudOn() {}

    // The kill target of the current level (entry 0 for a saved level outside the table).
    int Target() const;
    // The level index being played: the saved "Level_1" when the level table has it, else 0 (as
    // Target() reads it). What the level's own interface and the client's HUD show.
    int LevelIndex() const;
    int Counter() const { return counter_; }
    // Which entry of its list the sky, the coat and the tree texture show now (-1: none of them).
    int SkyIndex() const;
    int CoatIndex() const;
    int EnvironmentIndex() const;
    // Kill counting, one sequence per kill.
    void LevelUp();

private:
    Sequence CountKill();
    Sequence SkinUpgraded();
    void WriteKillCounter();
    void SetSky(int index);
    void ApplyCoat(int index);
    void ShowPlayer(bool shown);

    int counter_ = 0;
};

}  // namespace varn
