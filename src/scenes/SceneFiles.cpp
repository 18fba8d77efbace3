/*
 * Finds the scene files, reads them and completes the scenes they describe. A builder turns a
 * scene's name into a path, reads the file with a reader that knows the generator names, builds
 * the objects and then runs the generators the file asks for. Check takes the same reading path
 * but stops before building. One table of generators serves the running, the name checks and the
 * lookup by scene.
 */
#include "scenes/SceneFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFileReader.h"
#include "scenes/AnimalLevelScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneFileKit.h"
#include "scenes/HeroSelectionScene.h"
#include "scenes/MainMenuScene.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Relative to the program's folder: /opt/varn/bin leads to /opt/varn/share/varn/scenes once the
// path is normalised.
constexpr const char* kInstalledFolder = "../share/varn/scenes";

// Follows Linux's link to the running program. An empty string means the link could not be read,
// and Folder then falls back to the source tree.
std::string ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// The error code overload does not throw for a path that is missing or unreadable; the answer is
// then false.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string SceneFiles::Folder() {
    if (const std::string program = ProgramFolder(); !program.empty()) {
        fs::path installed = (fs::path(program) / kInstalledFolder).lexically_normal();
        if (IsFolder(installed)) return installed.string();
    }
    return VARN_SOURCE_SCENES;
}

// Only puts the path together; whether the file exists shows when it is read.
std::string SceneFiles::PathOf(std::string_view sceneName) {
    return (fs::path(Folder()) / (std::string(sceneName) + ".scene")).string();
}

const std::vector<SceneFiles::Generator>& SceneFiles::Generators() {
    static const std::vector<Generator> generators = {
        {"MainMenuKit", MainMenuScene::kName, &MainMenuScene::FillKit},
        {"HeroSelectionKit", HeroSelectionScene::kName, &HeroSelectionScene::FillKit},
        {"AnimalTerrain", AnimalLevelScene::kName, &AnimalLevelScene::FillTerrain},
        {"AnimalLevelKit", AnimalLevelScene::kName, &AnimalLevelScene::FillKit},
        {"TrafficGraph", GamePlayScene::kName, &GamePlaySceneFileKit::FillTrafficGraph},
        {"GamePlayKit", GamePlayScene::kName, &GamePlaySceneFileKit::Fill},
    };
    return generators;
}

std::vector<std::string> SceneFiles::GeneratorsOf(std::string_view sceneName) {
    std::vector<std::string> names;
    for (const Generator& generator : Generators()) {
        if (sceneName == generator.scene) names.emplace_back(generator.name);
    }
    return names;
}

void SceneFiles::Prepare(SceneFileReader& reader) {
    reader.KnowGenerators(GeneratorNames());
}

void SceneFiles::BuildRead(Engine& engine, const SceneFileReader& reader) {
    reader.Build(engine);
    // The file's list sets the order in which generators run, not the table's.
    for (const std::string& name : reader.Generators()) {
        for (const Generator& generator : Generators()) {
            if (name == generator.name) generator.fill(engine);
        }
    }
}

std::vector<std::string> SceneFiles::GeneratorNames() {
    std::vector<std::string> names;
    for (const Generator& generator : Generators()) names.emplace_back(generator.name);
    return names;
}

bool SceneFiles::Build(Engine& engine, const std::string& path, std::vector<SceneFileError>& errors) {
    SceneFileReader reader;
    Prepare(reader);
    // Nothing has been built at this point, so a bad file leaves the engine's scene as it was.
    if (!reader.ReadFile(path, errors)) return false;
    BuildRead(engine, reader);
    return true;
}

BuildList::Builder SceneFiles::Builder(std::string sceneName) {
    // The builder owns its copy of the name, since it runs after this call has returned.
    return [sceneName = std::move(sceneName)](Engine& engine) {
        std::vector<SceneFileError> errors;
        if (Build(engine, PathOf(sceneName), errors)) return;
        Log::Error("the scene '" + sceneName + "' cannot be loaded from its file:");
        for (const SceneFileError& error : errors) Log::Error(error.Text());
    };
}

bool SceneFiles::Check(const std::vector<std::string>& paths, std::vector<SceneFileError>& errors) {
    bool ok = true;
    for (const std::string& path : paths) {
        SceneFileReader reader;
        Prepare(reader);
        // ReadFile stands before && so that the files after a bad one are still read and their
        // errors gathered.
        ok = reader.ReadFile(path, errors) && ok;
    }
    return ok;
}

}  // namespace varn
