#include "app/SoakCommand.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/ExitCode.h"
#include "app/InputDriver.h"
#include "app/ScreenControls.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrivateFolder.h"
#include "platform/ui/UiService.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARN_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARN_SOAK_ASAN 1
#endif
#ifdef VARN_SOAK_ASAN
// From the sanitizer runtime; GCC does not ship the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
// Present only in a build with a sanitizer runtime (weak: null otherwise).
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace varn {
namespace {

namespace fs = std::filesystem;

// Game time advances by this fixed amount however long a frame really takes, so 30 game seconds
// are 1800 frames on a fast or a slow machine.
constexpr float kFrameTime = 1.0f / 60.0f;
// How often the screen is looked at for a way on.
constexpr double kLookEvery = 0.25;

// The options live in a static because the command line parser keeps references to the fields from
// Register until parsing, long after Register has returned.
SoakCommand::Options& Parsed() {
    static SoakCommand::Options options;
    return options;
}

// ---- crashes and sanitizer reports -------------------------------------------------------

// What a crash report says, kept current without allocating while the run goes on.
struct CrashContext {
    // Fixed arrays, filled with snprintf: a longer scene name or command is cut to fit.
    char scene[96] = "(loading)";
    char repeat[256] = "";
    double gameTime = 0.0;
    const InputDriver* driver = nullptr;
    bool reported = false;
};
CrashContext g_crash;

void ReportCrash(const char* what) {
    if (g_crash.reported) return;
    g_crash.reported = true;
    char line[768];
    const int length = std::snprintf(
        line, sizeof line, "\nvarn soak: FINDING: %s in '%s' at %.2f s of game time, after %s; repeat with: %s\n", what,
        g_crash.scene, g_crash.gameTime, g_crash.driver != nullptr ? g_crash.driver->LastAction().data() : "no input",
        g_crash.repeat);
    if (length > 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(2, line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1)));
    }
}

void OnCrashSignal(int signal) {
    char what[48];
    std::snprintf(what, sizeof what, "crash (signal %d, %s)", signal, ::strsignal(signal));
    ReportCrash(what);
    ::raise(signal);  // installed with SA_RESETHAND: the default action ends the process
}

void OnSanitizerDeath() {
    ReportCrash("sanitizer report (above)");
}

// Every sanitizer runtime in the process gets the callback. GCC links the undefined-behaviour
// runtime apart from the address one, each with its own list of callbacks, and the exported name
// reaches only the first: an undefined-behaviour abort would end the run silently (it exits
// without a signal), so that runtime is asked by name as well.
void SetSanitizerDeathCallback(void (*callback)()) {
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(callback);
    using SetCallback = void (*)(void (*)());
    for (const char* runtime : {"libubsan.so.1", "libubsan.so"}) {
        void* handle = ::dlopen(runtime, RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) continue;
        if (auto set = reinterpret_cast<SetCallback>(::dlsym(handle, "__sanitizer_set_death_callback"))) set(callback);
        ::dlclose(handle);
        break;
    }
}

// Installs the crash reporting for the length of a run.
class CrashWatch {
public:
    CrashWatch(const InputDriver& driver, std::string repeat) {
        g_crash = CrashContext{};
        g_crash.driver = &driver;
        std::snprintf(g_crash.repeat, sizeof g_crash.repeat, "%s", repeat.c_str());
        stack_.resize(1 << 16);
        stack_t alternate{};
        alternate.ss_sp = stack_.data();
        alternate.ss_size = stack_.size();
        ::sigaltstack(&alternate, nullptr);
        struct sigaction action {};
        action.sa_handler = OnCrashSignal;
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
        SetSanitizerDeathCallback(OnSanitizerDeath);
    }
    ~CrashWatch() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
        SetSanitizerDeathCallback(nullptr);
        stack_t disabled{};
        disabled.ss_flags = SS_DISABLE;
        ::sigaltstack(&disabled, nullptr);
        g_crash.driver = nullptr;
    }
    CrashWatch(const CrashWatch&) = delete;
    CrashWatch& operator=(const CrashWatch&) = delete;

    static void SetScene(const std::string& name) {
        std::snprintf(g_crash.scene, sizeof g_crash.scene, "%s", name.c_str());
    }
    static void SetTime(double seconds) { g_crash.gameTime = seconds; }

private:
    static constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    std::vector<char> stack_;
    std::array<struct sigaction, kSignals.size()> previous_{};
};

// ---- memory ---------------------------------------------------------------------------------

// Resident memory; under the address sanitizer the live heap instead, since its quarantine of
// freed blocks makes resident memory grow in any program.
double MemoryMb() {
#ifdef VARN_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    // The first two fields are the total and the resident size in pages, and the second is used:
    // 25600 pages of 4096 bytes are 100 MB. If they cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#endif
}

const char* MemoryWhat() {
#ifdef VARN_SOAK_ASAN
    return "live heap";
#else
    return "resident memory";
#endif
}

// ---- the run ----------------------------------------------------------------------------------

bool IsIndex(const std::string& text) {
    // At most eight digits count as an index, which keeps the later stoi within int; a longer run
    // of digits is treated as a scene name.
    return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The scenes a player can reach: the build list without the test scenes (named "...Test").
std::vector<int> PlayableScenes(const BuildList& scenes) {
    std::vector<int> indices;
    // Indices 0 to 999 are tried one by one, so gaps in the list do no harm. Has is asked before
    // NameOf.
    for (int index = 0; index < 1000; ++index) {
        if (scenes.Has(index) && !scenes.NameOf(index).ends_with("Test")) indices.push_back(index);
    }
    return indices;
}

class SoakRun {
public:
    // The options and both streams are held by reference and must outlive the run.
    SoakRun(const SoakCommand::Options& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), driver_(InputDriver::Style::Random, options.seed) {}

    int Run(int sceneIndex, BuildList scenes);

private:
    void Finding(const std::string& text) {
        err_ << "varn soak: FINDING: " << text << '\n';
        ++findings_;
    }
    void StepFrame(Engine& engine, long long frame);
    static void SwitchScene(Engine& engine, int index);
    void LookAtScreen(Engine& engine);
    void CheckMemory(double gameTime);
    void Summarise(const std::string& startScene, long long frames);
    std::string Where(const Engine& engine) const;

    const SoakCommand::Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputDriver driver_;
    int findings_ = 0;
    // Frame number at which the current scene was first seen, used to keep its first frame out of
    // the budget check.
    long long sceneFirstFrame_ = 0;
    double worstFrameMs_ = 0.0;
    long long slowFrames_ = 0;
    double nextLook_ = 0.0;
    // Game time since which the screen has offered no way on; negative while it does offer one.
    double stuckSince_ = -1.0;
    bool stuckReported_ = false;
    // Memory at the end of the warm-up; negative until it has been measured, which also tells
    // Summarise to skip the growth check.
    double warmMemoryMb_ = -1.0;
    double finalMemoryMb_ = 0.0;
    int restarts_ = 0;
    // An object of the run's own in the scene: it goes with the scene, so a frame that ends
    // without it loaded a scene (the game's own loads and reloads of the same scene included).
    ObjectRef sceneMarker_;
    double worstLoadMs_ = 0.0;
    std::vector<ScreenControls::Control> controls_;
    ScreenControls::Summary lastSummary_;
};

std::string SoakRun::Where(const Engine& engine) const {
    char text[64];
    std::snprintf(text, sizeof text, " at %.2f s of game time", engine.Clock().realTime);
    return "in '" + engine.ActiveSceneName() + "'" + text + ", after " + std::string(driver_.LastAction());
}

int SoakRun::Run(int sceneIndex, BuildList scenes) {
    // With scene switches turned off the driver gets an empty list to choose from.
    driver_.SetSceneChoices(options_.sceneSwitches ? PlayableScenes(scenes) : std::vector<int>{});
    // Declared outside the engine's block, so a crash while the engine is being destroyed is still
    // reported. The repeat command names the scene by index, a form Soak accepts in place of a
    // name.
    CrashWatch watch(driver_, "varn soak " + std::to_string(sceneIndex) + " --seconds " +
                                  std::to_string(options_.seconds) + " --seed " + std::to_string(options_.seed));
    // Rounded because the float frame time is slightly more than 1/60: 30 seconds divide to just
    // under 1800, and cutting off the fraction would lose a frame.
    const long long frameLimit = std::llround(options_.seconds / kFrameTime);
    long long frames = 0;
    std::string startScene;
    {
        Engine engine;
        engine.SetBuildList(std::move(scenes));
        engine.LoadSceneNow(sceneIndex);
        startScene = engine.ActiveSceneName();
        controls_.reserve(64);
        for (; frames < frameLimit; ++frames) StepFrame(engine, frames);
        // Taken while the engine is still alive, like the warm-up figure, so the two can be
        // compared; after the block the engine's own memory would be gone from it.
        finalMemoryMb_ = MemoryMb();
    }
    Summarise(startScene, frames);
    return findings_ > 0 ? kExitFailed : kExitOk;
}

// A player's own way to another scene (a menu's button, a restart) sets the time scale back; a
// switch the soak makes for them must too, or a scene left paused would freeze the next one
// (a loading screen that never fills) and read as a screen without a way on.
void SoakRun::SwitchScene(Engine& engine, int index) {
    engine.SetTimeScale(1.0f);
    engine.LoadScene(index);
}

void SoakRun::StepFrame(Engine& engine, long long frame) {
    if (!sceneMarker_.Get()) {
        sceneMarker_ = &engine.CreateObject("SoakSceneMarker");
        sceneFirstFrame_ = frame;
        stuckSince_ = -1.0;
        stuckReported_ = false;
        CrashWatch::SetScene(engine.ActiveSceneName());
    }
    const double gameTime = engine.Clock().realTime;
    CrashWatch::SetTime(gameTime);
    const int switchTo = driver_.BeforeFrame(engine, kFrameTime);
    if (switchTo >= 0) SwitchScene(engine, switchTo);

    const auto start = std::chrono::steady_clock::now();
    engine.Step(kFrameTime);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Prefs::RetryPending();

    // A frame that loads a scene builds it, and the first frame of a scene starts every
    // component of it: those are reported apart. Every other frame must fit the budget.
    if (frame <= sceneFirstFrame_ || !sceneMarker_.Get()) {
        worstLoadMs_ = std::max(worstLoadMs_, ms);
    } else {
        worstFrameMs_ = std::max(worstFrameMs_, ms);
        if (options_.frameBudgetMs > 0.0 && ms > options_.frameBudgetMs) {
            if (slowFrames_ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "frame %lld took %.1f ms (budget %.0f ms) ", frame, ms,
                              options_.frameBudgetMs);
                Finding(text + Where(engine));
            }
            ++slowFrames_;
        }
    }
    if (Application::IsQuitRequested()) {
        // The player quit from a menu: they start the game again, as they would.
        Application::Reset();
        ++restarts_;
        SwitchScene(engine, 0);
    }
    if (engine.Clock().realTime >= nextLook_) {
        nextLook_ = engine.Clock().realTime + kLookEvery;
        LookAtScreen(engine);
        CheckMemory(engine.Clock().realTime);
    }
}

void SoakRun::LookAtScreen(Engine& engine) {
    ScreenControls::Collect(engine.Service<UiService>(), controls_);
    lastSummary_ = ScreenControls::Summarise(engine, controls_);
    const double now = engine.Clock().realTime;
    if (lastSummary_.AnyWayOn()) {
        // A way on ends the stuck period but leaves stuckReported_ set; that flag is cleared by a
        // new scene, which limits this finding to one per scene load.
        stuckSince_ = -1.0;
        return;
    }
    // The period starts at the first look that finds nothing. With a limit of 15 s and a start at
    // 20.0 s, the finding comes at the first look after 35.0 s.
    if (stuckSince_ < 0.0) stuckSince_ = now;
    if (!stuckReported_ && now - stuckSince_ > options_.stuckSeconds) {
        stuckReported_ = true;
        char text[160];
        std::snprintf(text, sizeof text,
                      "the screen offered no way to move or pause for %.1f s (no control a pointer reaches, "
                      "nothing reads the movement keys) ",
                      now - stuckSince_);
        Finding(text + Where(engine));
    }
}

void SoakRun::CheckMemory(double gameTime) {
    // Measured once, at the first look on or after the end of the warm-up; later calls find the
    // value set and do nothing.
    if (warmMemoryMb_ < 0.0 && gameTime >= options_.warmUpSeconds) warmMemoryMb_ = MemoryMb();
}

void SoakRun::Summarise(const std::string& startScene, long long frames) {
    if (warmMemoryMb_ >= 0.0 && finalMemoryMb_ - warmMemoryMb_ > options_.memoryGrowthMb) {
        char text[160];
        std::snprintf(text, sizeof text, "%s grew by %.1f MB after the warm-up (from %.1f to %.1f MB, limit %.0f MB)",
                      MemoryWhat(), finalMemoryMb_ - warmMemoryMb_, warmMemoryMb_, finalMemoryMb_,
                      options_.memoryGrowthMb);
        Finding(text);
    }
    if (slowFrames_ > 1) err_ << "varn soak: " << slowFrames_ << " frames in all were over the budget\n";
    const InputDriver::Counts& counts = driver_.Tally();
    char text[512];
    std::snprintf(
        text, sizeof text,
        "soaked '%s' for %.1f s of game time (%lld frames), seed %llu: %lld keys, %lld clicks, %lld touches, "
        "%lld mouse moves, %lld pauses, %lld scene switches, %d restarts; worst frame %.2f ms (%.2f ms loading "
        "a scene); %s %s",
        startScene.c_str(), static_cast<double>(frames) * kFrameTime, frames,
        static_cast<unsigned long long>(options_.seed), counts.keys, counts.clicks, counts.touches, counts.mouseMoves,
        counts.pauses, counts.sceneSwitches, restarts_, worstFrameMs_, worstLoadMs_, MemoryWhat(),
        warmMemoryMb_ >= 0.0 ? "" : "(run shorter than the warm-up: not checked)");
    out_ << text;
    if (warmMemoryMb_ >= 0.0) {
        std::snprintf(text, sizeof text, "%+.1f MB after the warm-up", finalMemoryMb_ - warmMemoryMb_);
        out_ << text;
    }
    out_ << "; " << (findings_ == 0 ? "no finding" : std::to_string(findings_) + " finding(s)") << '\n';
}

// A store of the run's own in a private folder, removed with everything beside it.
class TemporaryStore {
public:
    TemporaryStore() : folder_("varn-soak") { path_ = folder_.NewFile("progress.db"); }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return folder_.Error(); }

private:
    PrivateFolder folder_;
    std::string path_;
};

}  // namespace

void SoakCommand::Register(CLI::App& app) {
    Options& options = Parsed();
    options = Options{};
    CLI::App* soak = app.add_subcommand(
        "soak",
        "Play a scene with random input for a while and report crashes, slow frames, memory growth and "
        "screens without a way on (docs/soak-and-fuzz.md)");
    soak->add_option("SCENE", options.scene, "A scene name or build index")->required();
    soak->add_option("--seconds", options.seconds, "Game seconds to play (default: 30)")->check(CLI::Range(0.0, 1.0e6));
    soak->add_option("--seed", options.seed, "The input's seed, and the game's (default: 1)");
    soak->add_option("--frame-budget-ms", options.frameBudgetMs, "Longest frame allowed after the first; 0: no check")
        ->check(CLI::Range(0.0, 1.0e4));
    soak->add_option("--warm-up", options.warmUpSeconds, "Game seconds before memory is measured (default: 10)")
        ->check(CLI::Range(0.0, 1.0e6));
    soak->add_option("--memory-growth-mb", options.memoryGrowthMb,
                     "Memory growth allowed after the warm-up (default: 32)")
        ->check(CLI::Range(0.0, 1.0e6));
    soak->add_option("--stuck-seconds", options.stuckSeconds, "How long a screen may offer no way on (default: 15)")
        ->check(CLI::Range(0.0, 1.0e6));
    soak->add_flag_callback(
        "--no-switch", [&options] { options.sceneSwitches = false; }, "Stay in the scene (no scene switches)");
    soak->add_flag("--log", options.echoLog, "Echo the engine log to stderr");
}

int SoakCommand::Run(const CLI::App& app, std::ostream& out, std::ostream& err) {
    Options options = Parsed();
    // The store option is looked up on the app passed in, not among those registered above, and
    // may be absent there, hence the null test. When it was not given, storePath keeps its value.
    if (const CLI::Option* store = app.get_option_no_throw("--store"); store != nullptr && store->count() > 0) {
        options.storePath = store->as<std::string>();
    }
    return Soak(options, out, err);
}

int SoakCommand::Soak(const Options& options, std::ostream& out, std::ostream& err) {
    BuildList scenes = BuildGameScenes();
    const int index = IsIndex(options.scene) ? std::stoi(options.scene) : scenes.IndexOf(options.scene);
    if (options.scene.empty() || !scenes.Has(index)) {
        err << "varn soak: no scene '" << options.scene << "' in the build list\n";
        return kExitUsage;
    }
    // A player is there: the consent panel waits for an answer and ads wait to be closed.
    AdsConsentFirstController::SetUnattended(false);
    AdMediationService::SetInteractiveByDefault(true);
    TemporaryStore temporary;
    if (options.storePath.empty() && temporary.Path().empty()) {
        err << "varn soak: " << temporary.Error() << '\n';
        return kExitFailed;
    }
    Prefs::Open(options.storePath.empty() ? temporary.Path() : options.storePath);
    Application::Reset();
    Random::InitState(static_cast<std::uint32_t>(options.seed));
    Log::Clear();
    Log::SetEcho(options.echoLog);
    SoakRun run(options, out, err);
    const int code = run.Run(index, std::move(scenes));
    Log::SetEcho(false);
    Prefs::Close();
    return code;
}

}  // namespace varn
