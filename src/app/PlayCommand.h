#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace varn {

struct PlayOptions {
    // The most game seconds one run may ask for: a day.
    static constexpr double kLongestSeconds = 86400.0;

    // Run without a window even when a desktop client is registered.
    bool headless = false;
    // Game seconds to run; unset: the headless demo's 10 s, the client's until quit.
    std::optional<double> seconds;
    // A scene name or build index; empty: scene 0, or a placeholder while the build list has
    // only the runner's test scene.
    std::string scene;
    // Play without ads: saves the player's setting "PlayWithoutAds" = 1 (which keeps the remote
    // switch off on this and every later start) before the game starts.
    bool noAds = false;
    // The saved-progress store; empty: PrefsStore::DefaultPath().
    std::string storePath;
    // Record the desktop game into this file (docs/cli.md); empty: no recording.
    std::string recordPath;
    // A recorded game takes its state hash every so many frames (0: none).
    int hashEvery = 60;
    // The random generator's seed; a recording starts from it (default 1).
    std::optional<std::uint32_t> seed;
    // Where the headless runner reports (standard output and error when null).
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// The desktop client registers itself here when a display is available; null until then, and
// `varn play` runs headless.
extern std::function<int(const PlayOptions&)> g_windowedPlay;

// `varn play`: the windowed client when one is registered and headless is not asked for,
// otherwise the headless runner: the scene at a fixed frame time of 1/60 s for the given game
// seconds (or until the game asks to quit), then a one-line summary. Returns an exit code.
int RunPlay(const PlayOptions& options);

}  // namespace varn
