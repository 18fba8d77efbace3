/*
 * Plays a scene for `varn play`. RunPlay refuses a recording that has no window, saves the no-ads
 * setting if asked, then hands over to the registered desktop client or to RunHeadless. The
 * headless run checks the scene and the length first, opens the store, steps an Engine at a fixed
 * frame time and prints one summary line. Prefs, Log, Application and Random are shared by the
 * whole process, so they are set up before the engine exists, and the store is closed after the
 * engine is gone.
 */
#include "app/PlayCommand.h"

#include <cmath>
#include <iostream>

#include "app/ExitCode.h"
#include "keys/PrefKeys.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"

namespace varn {

std::function<int(const PlayOptions&)> g_windowedPlay;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kHeadlessSeconds = 10.0;
// At most 8 digits, so std::stoi cannot overflow: 99999999 still fits an int. A longer run of
// digits is looked up as a scene name.
bool IsIndex(const std::string& text) {
    return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The build index to play; -1 (with a message) when the asked scene is not in the list.
int ChooseScene(BuildList& scenes, const std::string& asked, std::ostream& err) {
    if (!asked.empty()) {
        int index = IsIndex(asked) ? std::stoi(asked) : scenes.IndexOf(asked);
        if (!scenes.Has(index)) {
            err << "varn play: no scene '" << asked << "' in the build list\n";
            return -1;
        }
        return index;
    }
    if (!scenes.Has(0)) {
        err << "varn play: the build list has no scene 0 to start from\n";
        return -1;
    }
    return 0;
}

std::string Counted(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The player's setting goes into the store the game then opens; "RemoveAds" is written too,
// so that nothing asks for an ad before the remote switch is read.
void SavePlayWithoutAds(const std::string& storePath) {
    // RunHeadless opens the same path again later, so this store is closed before the function
    // returns.
    Prefs::Open(storePath.empty() ? PrefsStore::DefaultPath() : storePath);
    keys::Write(keys::PlayWithoutAds, 1);
    keys::Write(keys::RemoveAds, 1);
    Prefs::Close();
}

std::size_t CountLines(LogLevel level) {
    std::size_t count = 0;
    for (const LogLine& line : Log::Lines()) count += line.level == level ? 1 : 0;
    return count;
}

int RunHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    BuildList scenes = BuildGameScenes();
    int index = ChooseScene(scenes, options.scene, err);
    if (index < 0) return kExitUsage;
    double seconds = options.seconds.value_or(kHeadlessSeconds);
    // NaN would pass both range comparisons, hence isfinite. 0 is allowed: the scene is loaded and
    // no frame is run.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > PlayOptions::kLongestSeconds) {
        err << "varn play: --seconds must be a number from 0 to " << PlayOptions::kLongestSeconds << '\n';
        return kExitUsage;
    }

    // Nobody is there to answer the consent panel or close an ad, also when a windowed play
    // found no display and fell back to this.
    AdsConsentFirstController::SetUnattended(true);
    AdMediationService::SetInteractiveByDefault(false);
    Prefs::Open(options.storePath.empty() ? PrefsStore::DefaultPath() : options.storePath);
    Application::Reset();
    Log::Clear();
    Log::SetEcho(true);
    if (options.seed) Random::InitState(*options.seed);
    // Rounded, not cut off: the float 1/60 is slightly above the true value, so 10 s divided by it
    // gives about 599.99997, which must become 600 frames and not 599.
    const long long frameLimit = std::llround(seconds / kFrameTime);
    long long frames = 0;
    std::size_t objects = 0;
    std::string sceneName;
    std::string finalScene;
    {
        // The engine lives only in this block, so its teardown runs while the store is still open
        // and the log still echoes. What the summary needs from it is copied out before the block
        // ends.
        Engine engine;
        engine.SetBuildList(scenes);
        engine.LoadSceneNow(index);
        sceneName = engine.ActiveSceneName();
        while (frames < frameLimit && !Application::IsQuitRequested()) {
            engine.Step(kFrameTime);
            Prefs::RetryPending();
            ++frames;
        }
        objects = engine.ObjectCount();
        finalScene = engine.ActiveSceneName();
    }
    Log::SetEcho(false);
    Prefs::Close();
    out << "played '" << sceneName << "' headless: " << frames << " frames of 1/60 s ("
        << static_cast<double>(frames) * kFrameTime << " s of game time), " << Counted(objects, "object") << ", "
        << Counted(CountLines(LogLevel::Warning), "warning") << ", " << Counted(CountLines(LogLevel::Error), "error")
        << (finalScene != sceneName ? "; ended in '" + finalScene + "'" : std::string())
        << (Application::IsQuitRequested() ? "; the game asked to quit" : "") << '\n';
    return kExitOk;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    std::ostream& out = options.out != nullptr ? *options.out : std::cout;
    std::ostream& err = options.err != nullptr ? *options.err : std::cerr;
    // Tested before the no-ads setting is saved, so that a refused command leaves the store as it
    // was.
    if (!options.recordPath.empty() && (options.headless || !g_windowedPlay)) {
        err << "varn play: --record records a desktop game: it needs the window (no --headless)\n";
        return kExitUsage;
    }
    if (options.noAds) SavePlayWithoutAds(options.storePath);
    if (!options.headless) {
        if (g_windowedPlay) return g_windowedPlay(options);
        err << "varn play: no desktop client in this build; running headless\n";
    }
    return RunHeadless(options, out, err);
}

}  // namespace varn
