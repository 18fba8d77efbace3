#pragma once

#include <string>
#include <string_view>

namespace varn {

class BuildList;

// Which build-list scene the client starts: the one asked for (a name or a build index);
// otherwise scene 0 when it is a game scene, else the open world, else whatever the list
// has (until the game's scenes exist, that is the runner's test scene).
class SceneChoice {
public:
    static constexpr std::string_view kOpenWorld = "Varn_GamePlay";
    static constexpr std::string_view kRunnerTest = "RunnerTest";

    // The build index, or -1 with `error` naming what was asked when it is not there.
    static int Resolve(const BuildList& scenes, std::string_view asked, std::string& error);

private:
    static bool IsIndex(std::string_view text);
};

}  // namespace varn
