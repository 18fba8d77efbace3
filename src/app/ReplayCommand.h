#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace varn {

class Engine;

// `varn replay FILE [--until SECONDS] [--screenshot PNG] [--to-script]`: plays a recording of
// `varn play --record` back without a window and says whether the game went as recorded (the
// first frame whose state hash differs), draws its last frame, or writes it as a player script.
class ReplayCommand {
public:
    struct Options {
        std::string file;
        double until = -1.0;  // below 0: to the end
        std::string screenshot;
        bool toScript = false;
    };

    static void Register(CLI::App& app);
    static int Run(const CLI::App& app, std::ostream& out, std::ostream& err);
    static int Replay(const Options& options, std::ostream& out, std::ostream& err);
};

// The desktop client registers how it draws an engine's current state to a PNG of a size.
using EngineScreenshot =
    std::function<bool(Engine& engine, int width, int height, const std::string& path, std::string& error)>;
extern EngineScreenshot g_engineScreenshot;

}  // namespace varn
