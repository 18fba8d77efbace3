/*
 * Exercises the level rules of the animal mode through a real engine: kill targets, completion and
 * its payment, weather, coats, the day cycle, ground textures, saved indices and moving on to the
 * next level. Most tests write preferences first, build a small scene, advance simulated time and
 * then read back public state, preferences or log lines. Preferences and the log are static and
 * outlive a single test, so the fixture resets them around each one. Timed checks look shortly
 * before and shortly after the expected moment, which keeps them independent of the exact frame on
 * which a timer fires.
 */
#include "animalmode/Ulk_GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animalmode/DayNightCycle.h"
#include "animalmode/SavedIndex.h"
#include "animalmode/TerrainTexture.h"
#include "animalmode/Ulk_UiManager.h"
#include "common/Advance.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "platform/render/TerrainData.h"
#include "platform/render/TerrainLayer.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

// Owns the engine and keeps raw pointers into the scene made by Build. They stay null until Build
// runs, and ui, complete and health stay null when it is called without the interface.
class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        Prefs::Close();
        Log::Clear();
    }
    ~LevelManagerTest() override { Prefs::Close(); }

    // A level manager with a kill counter, three skies plus the night sky, and, when asked, the
    // level interface with its complete panel.
    void Build(std::vector<int> targets, bool withUi) {
        // Fields are filled in between BeginBuild and EndBuild, and one frame is then advanced, so
        // a test can read the kill label as soon as Build returns. Preferences that influence the
        // start must therefore be written before Build is called.
        engine.BeginBuild();
        if (withUi) {
            SceneObject& uiObject = engine.CreateObject("Ui");
            ui = &uiObject.AddComponent<Ulk_UiManager>();
            complete = &engine.CreateObject("Complete");
            complete->SetActive(false);
            ui->levelComplete = complete->Self();
            health = &engine.CreateObject("Health");
            ui->Wolfhealthbar = health->Self();
        }
        SceneObject& object = engine.CreateObject("Manager");
        manager = &object.AddComponent<Ulk_GameManager>();
        manager->DeathCountLevels = std::move(targets);
        label = &engine.CreateObject("Kills").AddComponent<Text>();
        manager->KillCounter = Ref<Text>(label);
        hud = &engine.CreateObject("Hud");
        manager->PlayerCanvas.push_back(hud->Self());
        // Four entries give indices 0 to 3; the weather test relies on that count for its wrap.
        for (int i = 0; i < 4; ++i) manager->Skyboxes_Materails.push_back(Material::Create("Sky" + std::to_string(i)));
        sun = &engine.CreateObject("Sun").AddComponent<Light>();
        manager->DirectionalLight = Ref<Light>(sun);
        engine.EndBuild();
        test::AdvanceFrames(engine, 1);
    }
    void Seconds(double s) { test::AdvanceSeconds(engine, s); }

    Engine engine;
    Ulk_GameManager* manager = nullptr;
    Ulk_UiManager* ui = nullptr;
    Text* label = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* complete = nullptr;
    SceneObject* health = nullptr;
    Light* sun = nullptr;
};

// Saved level 1 selects the second target, 3. The third kill starts a two second wait at time 0,
// and the extra LevelUp at 1.0 starts another. At 1.95 nothing has changed; at 2.05 the panel
// shows and 200 is paid; at 3.05 the second wait has also ended, making 400.
TEST_F(LevelManagerTest, CountsKillsAndCompletesTwoSecondsAfterTheTarget) {
    keys::Write(keys::Level_1, 1);
    Build({5, 3, 9}, true);
    EXPECT_EQ(label->text, "0/3");
    for (const char* expected : {"1/3", "2/3", "3/3"}) {
        manager->CheckLevelComplete();
        EXPECT_EQ(label->text, expected);
    }
    EXPECT_TRUE(Log::Contains("DeathCount::3::LevelInput Death::3"));
    Seconds(1.0);
    // A kill during the wait completes the level again, and pays again.
    manager->LevelUp();
    Seconds(0.95);
    EXPECT_FALSE(complete->ActiveSelf());
    EXPECT_TRUE(hud->ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(complete->ActiveSelf());
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_FALSE(health->ActiveSelf());
    EXPECT_EQ(keys::Read(keys::TotalCash), 200);
    Seconds(1.0);
    EXPECT_EQ(keys::Read(keys::TotalCash), 400);
}

// Without the interface the HUD still goes off after the wait, but no cash is paid. The target of
// 1 makes a single kill enough.
TEST_F(LevelManagerTest, CompletesWithoutALevelInterface) {
    Build({1}, false);
    manager->CheckLevelComplete();
    Seconds(2.05);
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_EQ(keys::Read(keys::TotalCash), 0);
}

// The table has three entries, so 3 is the first index past its end, with -1 and 20 as values
// further out. Each must fall back to target 4 and leave a warning. Clearing the log per round
// ensures the message comes from the current value, since the same engine is built into
// repeatedly.
TEST_F(LevelManagerTest, ASavedLevelOutsideTheTableCountsAgainstTheFirstTarget) {
    for (const int level : {-1, 3, 20}) {
        Prefs::Close();
        Log::Clear();
        keys::Write(keys::Level_1, level);
        Build({4, 6, 8}, false);
        EXPECT_EQ(label->text, "0/4") << level;
        EXPECT_TRUE(Log::Contains("saved \"Level_1\" = " + std::to_string(level) + " is outside the list"));
    }
}

// The index goes 1, 2, 3 and then back to 1: sky 0 is not revisited. Sunlight is 0.9 under sky 1
// and off under the other two, so the fourth step also proves that the light is turned on again.
TEST_F(LevelManagerTest, WeatherCyclesThreeSkies) {
    Build({3}, false);
    struct Step {
        int sky;
        float sun;
    };
    for (const Step step : {Step{1, 0.9f}, Step{2, 0.0f}, Step{3, 0.0f}, Step{1, 0.9f}, Step{2, 0.0f}}) {
        manager->ChangeWheather();
        EXPECT_EQ(manager->SkyIndex(), step.sky);
        EXPECT_FLOAT_EQ(sun->intensity, step.sun);
    }
}

// All four requests are raised together, yet each call may serve just one. The expected indices
// run from 3 down to 0, the reverse of the order in which the textures were added, and no request
// may remain set afterwards.
TEST_F(LevelManagerTest, CoatRequestsAreServedOneAtATimeInOrder) {
    Build({3}, false);
    manager->WolfMaterial = Material::Create("Coat");
    for (const char* name : {"White", "Blue", "Green", "Red"})
        manager->WolfTexture.push_back(Texture::Create(name, 1, 1));
    manager->SkinBlue = manager->SkinWhite = manager->SkinGreen = manager->SkinRed = true;
    for (const int coat : {3, 2, 1, 0}) {
        manager->WolfSkinChangeGameplay();
        EXPECT_EQ(manager->CoatIndex(), coat);
    }
    EXPECT_FALSE(manager->SkinRed || manager->SkinGreen || manager->SkinBlue || manager->SkinWhite);
}

// The expected curve is 0.9 * sin(pi * t / 120) + 0.3. At 30 and 90 seconds that is about 0.936,
// at 60 it peaks at 1.2, and at 120 it is back to 0.3.
TEST_F(LevelManagerTest, DayNightExposureFollowsTheSun) {
    engine.BeginBuild();
    auto& cycle = engine.CreateObject("Day").AddComponent<DayNightCycle>();
    cycle.proceduralSkybox = Material::Create("Sky");
    cycle.proceduralSkybox->SetFloat("_Exposure", 1.0f);
    cycle.ambientGradient.SetKeys({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, {});
    engine.EndBuild();
    struct Case {
        double at;
        float exposure;
    };
    double now = 0.0;
    for (const Case c : {Case{30.0, 0.9f * std::sin(3.14159265f / 4.0f) + 0.3f}, Case{60.0, 1.2f},
                         Case{90.0, 0.9f * std::sin(3.14159265f * 0.75f) + 0.3f}, Case{120.0, 0.3f}}) {
        // Case times are absolute, while Seconds advances by a duration, so only the difference is
        // passed: 30 each time.
        Seconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(cycle.proceduralSkybox->GetFloat("_Exposure"), c.exposure, 0.01f) << c.at;
    }
    // The gradient runs from black at key 0 to white at key 1, so a red value near 0 shows that
    // the dark end is in use at 120 seconds.
    EXPECT_NEAR(RenderSettings::AmbientLight().r, 0.0f, 0.02f);
    EXPECT_GT(RenderSettings::EnvironmentUpdateCount(), 0);
}

// A terrain with `layers` ground layers, textures "T0", "T1", ...
std::shared_ptr<TerrainData> LayeredTerrain(int layers) {
    auto data = TerrainData::Create({10, 1, 10}, 3);
    for (int i = 0; i < layers; ++i) {
        const std::string name = "T" + std::to_string(i);
        data->terrainLayers.push_back(TerrainLayer::Create(name, Texture::Create(name, 1, 1)));
    }
    return data;
}

// Environment n puts the textures of layers 2n and 2n + 1 on layers 0 and 1: for n = 2 these are
// T4 and T5. Value 3 has no pair among six layers and changes nothing. Environment 0 looks the
// same as unchanged, so its log line is what tells the two apart.
TEST_F(LevelManagerTest, GroundLayersFollowTheEnvironmentAndAreGivenBack) {
    struct Case {
        int env;
        const char* layer0;
        const char* layer1;
        const char* line;
    };
    const auto data = LayeredTerrain(6);
    for (const Case c : {Case{0, "T0", "T1", "Env_1"}, Case{1, "T2", "T3", "Env_2"}, Case{2, "T4", "T5", "Env_3"},
                         Case{3, "T0", "T1", nullptr}}) {
        Log::Clear();
        keys::Write(keys::EnvNo, c.env);
        engine.BeginBuild();
        SceneObject& ground = engine.CreateObject("Ground");
        ground.AddComponent<Terrain>().terrainData = data;
        auto& textures = ground.AddComponent<TerrainTexture>();
        engine.EndBuild();
        EXPECT_EQ(textures.RecordedCount(), 6);
        EXPECT_EQ(data->terrainLayers[0]->diffuseTexture->Name(), c.layer0) << c.env;
        EXPECT_EQ(data->terrainLayers[1]->diffuseTexture->Name(), c.layer1) << c.env;
        if (c.line) {
            EXPECT_TRUE(Log::Contains(c.line));
        }
        // The terrain data is shared by all rounds and outlives the ground object. Destroying the
        // object must put T0 and T1 back, or the next round would record swapped textures as the
        // originals.
        engine.Destroy(ground);
        test::AdvanceFrames(engine, 1);
        EXPECT_EQ(data->terrainLayers[0]->diffuseTexture->Name(), "T0");
        EXPECT_EQ(data->terrainLayers[1]->diffuseTexture->Name(), "T1");
    }
}

// Two layers are left as they are; with three, layer 0 takes the texture T1.
TEST_F(LevelManagerTest, SwapGrassForSandNeedsMoreThanTwoTextures) {
    for (const int layers : {2, 3}) {
        const auto data = LayeredTerrain(layers);
        engine.BeginBuild();
        SceneObject& ground = engine.CreateObject("Ground");
        ground.AddComponent<Terrain>().terrainData = data;
        auto& textures = ground.AddComponent<TerrainTexture>();
        engine.EndBuild();
        textures.SwapGrassForSand();
        EXPECT_EQ(data->terrainLayers[0]->diffuseTexture->Name(), layers > 2 ? "T1" : "T0");
    }
    // Without a terrain nothing is recorded and nothing breaks.
    auto& bare = engine.CreateObject("Bare").AddComponent<TerrainTexture>();
    bare.SwapGrassForSand();
    bare.RestoreTextures();
    EXPECT_EQ(bare.RecordedCount(), 0);
}

// For a list of 3, index 2 is the last valid one and 3 already falls back to 0. An empty list has
// no first entry, so the result is -1, which a caller must not use as an index. The log check
// works both ways: valid indices must stay silent.
TEST_F(LevelManagerTest, SavedIndicesOutsideTheirListFallBackToTheFirstEntry) {
    struct Case {
        int saved;
        std::size_t size;
        int index;
        bool logged;
    };
    for (const Case c : {Case{2, 3, 2, false}, Case{0, 3, 0, false}, Case{3, 3, 0, true}, Case{-4, 3, 0, true},
                         Case{1, 0, -1, true}}) {
        Log::Clear();
        keys::Write(keys::Wolfs, c.saved);
        EXPECT_EQ(SavedIndex(keys::Wolfs, c.size, "Coats"), c.index) << c.saved;
        EXPECT_EQ(Log::Contains("Coats: saved \"Wolfs\" = " + std::to_string(c.saved)), c.logged) << c.saved;
    }
}

// In mode 0 the level rises by one up to 19, and the level scene 5 loads again; at 19 it stays and
// scene 1 opens instead. The unlocked level never drops: replaying level 3 with 7 unlocked gives 4
// and 7. Mode 1 changes neither number and goes to scene 1.
TEST_F(LevelManagerTest, LevelAdvanceRules) {
    struct Case {
        int mode, level, unlocked;
        int level_after, unlocked_after, scene;
    };
    for (const Case c : {Case{0, 0, 0, 1, 1, 5}, Case{0, 18, 18, 19, 19, 5}, Case{0, 19, 19, 19, 19, 1},
                         Case{0, 3, 7, 4, 7, 5}, Case{1, 2, 2, 2, 2, 1}}) {
        Prefs::Close();
        keys::Write(keys::ModeNo, c.mode);
        keys::Write(keys::Level_1, c.level);
        keys::Write(keys::Level1_Unlocked, c.unlocked);
        // Each case gets its own engine and build list, so the active scene of one case cannot
        // carry over into the next.
        Engine local;
        BuildList list;
        list.Add(1, "Menu", [](Engine&) {});
        list.Add(5, "Level", [](Engine& e) { e.CreateObject("Ui").AddComponent<Ulk_UiManager>(); });
        local.SetBuildList(std::move(list));
        // Has to precede the use of the static instance below, because building scene 5 is what
        // creates the interface manager.
        local.LoadSceneNow(5);
        Ulk_UiManager::instance->Ulk_NextLevel();
        test::AdvanceFrames(local, 1);
        EXPECT_EQ(keys::Read(keys::Level_1), c.level_after) << c.level;
        EXPECT_EQ(keys::Read(keys::Level1_Unlocked), c.unlocked_after) << c.level;
        EXPECT_EQ(local.ActiveSceneIndex(), c.scene) << c.level;
    }
}

}  // namespace
}  // namespace varn
