#include "app/SceneDiff.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenes/GameScenes.h"
#include "scenes/SceneFiles.h"

namespace varn::test {
namespace {

int CountOf(const SceneDiff::Stage& stage, const std::string& key) {
    auto found = stage.counts.find(key);
    return found == stage.counts.end() ? 0 : found->second;
}

std::string Listed(const SceneDiff::Stage& stage) {
    std::string out = stage.name + ":\n";
    for (const std::string& line : stage.lines) out += "  " + line + "\n";
    return out;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scene the game loads from its file compared with that same file: the two builds and runs
// agree at every moment, so whatever the diff reports for the open world is the file's lack,
// not noise of the comparison (the render settings left by the first run, spawned copies,
// shared paint). The animal level is left out: its shared materials live as long as the
// program, so its second build meets them textured by the first.
TEST(SceneDiff, AFileComparedWithItselfDiffersNowhere) {
    BuildList scenes = BuildGameScenes();
    for (const char* name : {"ConsentSplash", "Dorn_MainMenu", "Varn_HeroSelection", "Varn_ModeWeather"}) {
        SCOPED_TRACE(name);
        std::vector<SceneDiff::Stage> stages;
        std::string error;
        ASSERT_TRUE(SceneDiff::Run(scenes, name, SceneFiles::PathOf(name), 120, stages, error)) << error;
        ASSERT_EQ(stages.size(), 4u);
        for (const SceneDiff::Stage& stage : stages) EXPECT_TRUE(stage.counts.empty()) << Listed(stage);
    }
}

// Without its kit, the hero selection's file builds the objects and their reflected fields but
// none of what the kit sets outside them; the diff names those per object and component.
TEST(SceneDiff, NamesWhatAFileWithoutItsKitLacks) {
    std::string text = Read(SceneFiles::PathOf("Varn_HeroSelection"));
    const std::string kit = "generator \"HeroSelectionKit\"\n";
    const std::size_t at = text.find(kit);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, kit.size());
    const std::string path = ::testing::TempDir() + "hero-selection-without-kit.scene";
    std::ofstream(path, std::ios::binary) << text;

    BuildList scenes = BuildGameScenes();
    std::vector<SceneDiff::Stage> stages;
    std::string error;
    ASSERT_TRUE(SceneDiff::Run(scenes, "Varn_HeroSelection", path, 10, stages, error)) << error;
    const SceneDiff::Stage& built = stages.front();
    EXPECT_EQ(built.objectsByCode, built.objectsFromFile);
    EXPECT_EQ(CountOf(built, "RenderSettings.sun (unreflected)"), 1) << Listed(built);
    EXPECT_EQ(CountOf(built, "RenderSettings.ambientLight (unreflected)"), 1) << Listed(built);
    // Everything else the file holds, it holds as the kit's build does.
    EXPECT_EQ(built.counts.size(), 2u) << Listed(built);
}

// The open world's kit and generators give its file's scene what the builder sets outside
// reflected fields (controllers, templates, lists, lighting): as far as the diff sees, the two
// agree at every moment; what it does not see yet is listed in docs/scene-format.md.
TEST(SceneDiff, TheOpenWorldFromItsFileMatchesItsBuilderAsFarAsTheDiffSees) {
    BuildList scenes = BuildGameScenes();
    std::vector<SceneDiff::Stage> stages;
    std::string error;
    ASSERT_TRUE(SceneDiff::Run(scenes, "Varn_GamePlay", SceneFiles::PathOf("Varn_GamePlay"), 120, stages, error))
        << error;
    ASSERT_EQ(stages.size(), 4u);
    for (const SceneDiff::Stage& stage : stages) EXPECT_TRUE(stage.counts.empty()) << Listed(stage);
}

TEST(SceneDiff, RefusesASceneOutsideTheBuildListAndAFileThatDoesNotRead) {
    BuildList scenes = BuildGameScenes();
    std::vector<SceneDiff::Stage> stages;
    std::string error;
    EXPECT_FALSE(SceneDiff::Run(scenes, "NoSuchScene", SceneFiles::PathOf("Dorn_MainMenu"), 1, stages, error));
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos);
    const std::string path = ::testing::TempDir() + "broken.scene";
    std::ofstream(path, std::ios::binary) << "object \"A\"\n  component NoSuchThing\n";
    EXPECT_FALSE(SceneDiff::Run(scenes, "Dorn_MainMenu", path, 1, stages, error));
    EXPECT_NE(error.find("broken.scene:2"), std::string::npos) << error;
    EXPECT_TRUE(stages.empty());
}

}  // namespace
}  // namespace varn::test
