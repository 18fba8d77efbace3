#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BuildList.h"

namespace varn {

class Engine;
class SceneFileReader;
struct SceneFileError;

// The game's scene files (data/scenes/NAME.scene, docs/scene-format.md) and the generators they
// name: code that fills its part of a scene by rule once the file's objects are built.
//
// The folder is share/varn/scenes beside the program's bin folder when it is there (an
// installed program), else the source tree's data/scenes (a build folder, whose program reads
// the files it was built from, so an edit shows on the next run without a build).
class SceneFiles {
public:
    struct Generator {
        const char* name;
        const char* scene;  // the scene whose file names it
        void (*fill)(Engine& engine);
    };

    static std::string Folder();
    static std::string PathOf(std::string_view sceneName);
    // The builder of a scene kept as a file: reads it when the scene loads, builds it and runs
    // its generators. A file that cannot be read builds nothing and logs every error.
    static BuildList::Builder Builder(std::string sceneName);
    // Reads and builds one file into the engine's current scene; false with the errors.
    static bool Build(Engine& engine, const std::string& path, std::vector<SceneFileError>& errors);
    // Checks files as a load would, without building them; false when any has an error.
    static bool Check(const std::vector<std::string>& paths, std::vector<SceneFileError>& errors);

    // A reader that knows the generators' names.
    static void Prepare(SceneFileReader& reader);
    // Builds what the reader read, then runs the generators its file names.
    static void BuildRead(Engine& engine, const SceneFileReader& reader);

    static const std::vector<Generator>& Generators();
    static std::vector<std::string> GeneratorNames();
    // The generators a scene's file names, as the dump of its builder writes them.
    static std::vector<std::string> GeneratorsOf(std::string_view sceneName);
};

}  // namespace varn
