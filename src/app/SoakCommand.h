#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace varn {

// `varn soak SCENE --seconds N [--seed S]`: a stand-in player (InputDriver, Random style)
// presses keys, clicks, touches, moves the mouse, pauses and switches scenes for N seconds of
// game time at 1/60 s per frame, through the same input and interface calls the desktop client
// makes. Reported, each as one "varn soak: FINDING: ..." line, and the exit code 1:
// - a crash or a sanitizer report (from a signal handler, with the scene, time and last input);
// - a frame over the budget (16 ms) other than the first of each scene;
// - growth of resident memory (live heap under the address sanitizer) after the warm-up;
// - a screen that offers no way on for too long: no reachable control (pause included) and
//   nothing that reads the movement keys.
// Without --store the run uses a fresh store of its own, removed afterwards.
class SoakCommand {
public:
    struct Options {
        std::string scene;
        double seconds = 30.0;
        std::uint64_t seed = 1;
        // 0 turns the frame-time check off (sanitizer builds, machines under load).
        double frameBudgetMs = 16.0;
        double warmUpSeconds = 10.0;
        double memoryGrowthMb = 32.0;
        double stuckSeconds = 15.0;
        bool sceneSwitches = true;
        bool echoLog = false;
        std::string storePath;
    };

    // Adds the `soak` subcommand to `app`.
    static void Register(CLI::App& app);
    // Runs `soak` as parsed by `app`.
    static int Run(const CLI::App& app, std::ostream& out, std::ostream& err);
    static int Soak(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace varn
