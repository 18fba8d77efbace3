/*
 * Plays one scene in fixed steps with seeded input, writes what came of it as text and hashes that
 * text. Play first resets the process-wide services, then runs an engine of its own and adds
 * object poses to the state at intervals. Once that engine is gone it appends the saved keys and
 * the journal, closes the store and hashes the whole. Register binds the command's options to one
 * static Arguments, which Run reads back before it calls Play on a store in a temporary folder.
 */
#include "app/GoldenRun.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/ExitCode.h"
#include "app/InputDriver.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Application.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrivateFolder.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kSnapshotSeconds = 10.0;

struct Arguments {
    double seconds = GoldenRun::kSeconds;
    std::uint64_t seed = GoldenRun::kSeed;
    bool state = false;
};

// CLI11 keeps references to the variables its options fill, so they live in a static that outlasts
// Register and is still there for Run.
Arguments& Parsed() {
    static Arguments arguments;
    return arguments;
}

// Rounded to `step`, without a negative zero: the last bits of a pose may differ between
// optimisation levels, the centimetre may not.
double Rounded(double value, double step) {
    const double rounded = std::round(value / step) * step;
    // A value of -0.004 at step 0.01 rounds to -0, which would print as "-0.00" and change the
    // hash. The comparison with 0.0 holds for both zeros, so a plain 0 comes back.
    return rounded == 0.0 ? 0.0 : rounded;
}

// Walks up the parents and puts each name in front, giving "/Root/Child/Leaf" with the root first.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return "/" + path;
}

void AppendObjects(const Engine& engine, std::string& state) {
    engine.VisitObjects(true, [&](SceneObject& object) {
        const Vec3 p = object.GetTransform().Position();
        Quat q = object.GetTransform().Rotation();
        // q and -q are the same rotation.
        if (q.w < 0.0f) q = Quat(-q.x, -q.y, -q.z, -q.w);
        char pose[160];
        std::snprintf(pose, sizeof pose, " %s p %.2f %.2f %.2f r %.3f %.3f %.3f %.3f\n",
                      object.ActiveInHierarchy() ? "on" : "off", Rounded(p.x, 0.01), Rounded(p.y, 0.01),
                      Rounded(p.z, 0.01), Rounded(q.x, 0.001), Rounded(q.y, 0.001), Rounded(q.z, 0.001),
                      Rounded(q.w, 0.001));
        state += "object " + PathOf(object) + pose;
        return true;
    });
}

// Reads the current store, so it has to run between Prefs::Open and Prefs::Close. A key without a
// type is left out, and floats are rounded to four decimals so that their last bits don't reach
// the hash.
void AppendKeys(std::string& state) {
    const PrefsStore& store = Prefs::Current();
    for (const std::string& key : store.Keys()) {
        const std::optional<PrefType> type = store.Type(key);
        if (!type) continue;
        std::string value;
        if (*type == PrefType::Int) {
            value = std::to_string(store.GetInt(key));
        } else if (*type == PrefType::Float) {
            char text[32];
            std::snprintf(text, sizeof text, "%.4f", Rounded(store.GetFloat(key), 0.0001));
            value = text;
        } else {
            value = store.GetString(key);
        }
        state += "key " + key + " " + PrefTypeName(*type) + " " + value + "\n";
    }
}

void AppendJournal(std::string& state) {
    for (const std::string& entry : Journal::Entries()) state += "journal " + entry + "\n";
}

}  // namespace

GoldenRun::Result GoldenRun::Play(const std::string& storePath, double seconds, std::uint64_t seed) {
    // As `varn play --headless`: nobody answers the consent panel or closes an ad.
    AdsConsentFirstController::SetUnattended(true);
    AdMediationService::SetInteractiveByDefault(false);
    Prefs::Open(storePath);
    // The application state, journal, log and random generator are shared by the whole process.
    // Resetting them keeps an earlier run in the same process from showing up in this one.
    Application::Reset();
    Journal::Clear();
    Log::Clear();
    // The game's generator takes only the low 32 bits of the seed, while InputDriver gets all 64.
    // Seeds 1 and 4294967297 therefore seed the game alike but give different input.
    Random::InitState(static_cast<std::uint32_t>(seed));

    Result result;
    {
        // The block destroys the engine before the keys and the journal are read, so what its
        // teardown writes to them is part of the state.
        Engine engine;
        engine.SetBuildList(BuildGameScenes());
        engine.LoadSceneNow(engine.GetBuildList().IndexOf(kScene));
        InputDriver driver(InputDriver::Style::Scripted, seed);
        // Rounded because the float frame time is slightly above 1/60: 60 s divided by it is just
        // under 3600, and truncation would lose a frame.
        const long long frames = std::llround(seconds / kFrameTime);
        const long long framesPerSnapshot = std::llround(kSnapshotSeconds / kFrameTime);
        for (long long frame = 1; frame <= frames; ++frame) {
            // Input goes in before the step so that this frame sees it. The returned scene index
            // can be ignored: no scene choices were set, so it is -1.
            driver.BeforeFrame(engine, kFrameTime);
            engine.Step(kFrameTime);
            Prefs::RetryPending();
            // Poses along the way, not only at the end: the scripted player may leave the open
            // world for the menu, and the world's state before that must count too.
            if (frame % framesPerSnapshot == 0 || frame == frames) {
                result.state += "at frame " + std::to_string(frame) + "\n";
                AppendObjects(engine, result.state);
            }
        }
    }
    AppendKeys(result.state);
    AppendJournal(result.state);
    Prefs::Close();
    result.hash = Hash(result.state);
    return result;
}

std::string GoldenRun::Hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits
    // of the hash too.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits and the terminator; the format pads with zeros, so the length is fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

void GoldenRun::Register(CLI::App& app) {
    Arguments& arguments = Parsed();
    // Back to the defaults, so options parsed for an earlier registration don't carry over.
    arguments = Arguments{};
    CLI::App* golden = app.add_subcommand(
        "golden",
        "Play the open world headless with scripted input and print the hash of its state (the value "
        "the determinism test compares; docs/soak-and-fuzz.md)");
    golden->add_option("--seconds", arguments.seconds, "Game seconds to play (default: 60)")
        ->check(CLI::Range(0.0, 3600.0));
    golden->add_option("--seed", arguments.seed, "The scripted input's seed, and the game's (default: 1)");
    golden->add_flag("--state", arguments.state, "Print the whole state the hash is made of");
}

int GoldenRun::Run(const CLI::App&, std::ostream& out, std::ostream& err) {
    const Arguments& arguments = Parsed();
    Result result;
    {
        // The folder must outlive Play, which keeps its store there and closes it before
        // returning. The result is declared outside the block so that it can be printed after the
        // folder object is gone.
        PrivateFolder folder("varn-golden");
        const std::string store = folder.NewFile("progress.db");
        if (store.empty()) {
            err << "varn golden: " << folder.Error() << '\n';
            return kExitFailed;
        }
        Log::SetEcho(false);
        result = Play(store, arguments.seconds, arguments.seed);
    }
    // The state comes first and the hash line last, with or without --state.
    if (arguments.state) out << result.state;
    out << "open world after " << arguments.seconds << " s of scripted input at seed " << arguments.seed << ": "
        << result.hash << '\n';
    return kExitOk;
}

}  // namespace varn
