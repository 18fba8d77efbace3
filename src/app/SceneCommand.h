#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BuildList.h"
#include "platform/engine/SceneFileReader.h"
#include "platform/engine/SceneRecord.h"

namespace CLI {
class App;
}

namespace varn {

// `varn scene dump NAME FILE` writes a scene of the build list as a scene file;
// `varn scene load FILE` checks a scene file, builds it and runs its first frame;
// `varn scene diff NAME FILE` lists what the scene built from FILE lacks (SceneDiff);
// `varn scene check FILE...` reads files as a load would and reports every error, building nothing
// (the build runs it over data/scenes).
// Both build in a fresh engine with a fresh store of their own, as a scenario does.
class SceneCommand {
public:
    static void Register(CLI::App& app);
    static int Run(const CLI::App& app, const BuildList& scenes, std::ostream& out, std::ostream& err);

    // Builds the scene `name` and records it as it stands before anything of it ran.
    static bool RecordBuildScene(const BuildList& scenes, std::string_view name, SceneRecord& out, std::string& error);
    // Reads and builds a scene file the same way; false with the file's errors.
    static bool RecordSceneText(std::string_view file, std::string_view text, SceneRecord& out,
                                std::vector<SceneFileError>& errors);

    static int Dump(const BuildList& scenes, const std::string& name, const std::string& file, std::ostream& out,
                    std::ostream& err);
    static int Load(const std::string& file, std::ostream& out, std::ostream& err);
    // Lists what the scene built from `file` lacks or holds differently from `name` built by its
    // builder (SceneDiff); fails when anything differs.
    static int Diff(const BuildList& scenes, const std::string& name, const std::string& file, long long frames,
                    bool all, std::ostream& out, std::ostream& err);
    static int Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
};

}  // namespace varn
