/*
 * Implements the `replay` subcommand: it loads a recording, plays it through varn::Replay, reports
 * the outcome and then optionally draws the last frame or writes a player script. Register binds
 * the command line to one static Options object, and Run hands that object to
 * ReplayCommand::Replay. A divergence sets the exit code but does not stop the work, so the
 * screenshot and the script can still be produced from a run that differed.
 */
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "app/ExitCode.h"
#include "app/PlayerDevice.h"
#include "app/Recording.h"
#include "app/RecordingScript.h"
#include "app/Replay.h"
#include "app/Resolved.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "scenes/GameScenes.h"

namespace varn {

// Empty until a client assigns it; the command tests it before calling, since calling an empty
// std::function throws.
EngineScreenshot g_engineScreenshot;

namespace {

// The options as parsed, kept where CLI11 can write them until Run reads them.
ReplayCommand::Options& Parsed() {
    // Static because CLI11 keeps references to these fields and writes them during parsing, after
    // Register has returned.
    static ReplayCommand::Options options;
    return options;
}

// What the screen shows at the end, for the script's last expectations: a few captions that
// one control alone reads.
RecordingScript::Ending EndingOf(Replay& replay) {
    // At most this many captions are taken, in the order the screen lists its controls.
    constexpr std::size_t kShownCaptions = 3;
    RecordingScript::Ending ending;
    ending.scene = replay.SceneName();
    PlayerScreen screen;
    replay.Device().ReadScreen(screen);
    for (const PlayerScreen::Control& control : screen.controls) {
        if (ending.shown.size() == kShownCaptions) break;
        // Panels of the client itself are not offered as captions, yet they still count as
        // duplicates in the loop below.
        if (control.caption.empty() || control.clientPanel) continue;
        int same = 0;
        for (const PlayerScreen::Control& other : screen.controls) same += other.caption == control.caption ? 1 : 0;
        // The count includes the control itself, so 1 means unique. With the captions Play, Back,
        // Back, Shop, only Play and Shop are kept.
        if (same == 1) ending.shown.push_back(control.caption);
    }
    // Without an object tagged Player, the hero fields keep their defaults.
    if (const SceneObject* hero = replay.GetEngine().FindWithTag("Player")) {
        ending.hero = Resolved::PathOf(*hero);
        ending.heroPosition = hero->GetTransform().Position();
    }
    return ending;
}

void Report(const ReplayCommand::Options& options, const Recording& recording, Replay& replay, std::ostream& out) {
    out << "replayed " << options.file << ": " << replay.Frames() << " of " << recording.frames.size() << " frames ("
        << replay.Seconds() << " s), from '" << recording.sceneName << "' to '" << replay.SceneName() << "'; ";
    if (recording.hashes.empty()) {
        out << "the recording holds no hashes";
    } else {
        out << replay.HashesChecked() << " hashes compared";
    }
    out << "; state hash " << Recording::HashText(replay.Hash()) << '\n';
}

}  // namespace

void ReplayCommand::Register(CLI::App& app) {
    Options& options = Parsed();
    // Resets whatever an earlier registration parsed, so defaults such as `until` below 0 hold
    // again.
    options = Options{};
    CLI::App* replay = app.add_subcommand(
        "replay", "Play a recording of `varn play --record` back without a window (see docs/cli.md)");
    replay->add_option("FILE", options.file, "The recording")->required();
    replay->add_option("--until", options.until, "Stop after this many seconds of the recording")
        ->check(CLI::Range(0.0, 86400.0));
    replay->add_option("--screenshot", options.screenshot, "Draw the last frame to this PNG (needs the client)");
    replay->add_flag("--to-script", options.toScript, "Write the recording as a player script to standard output");
}

int ReplayCommand::Run(const CLI::App& /*app*/, std::ostream& out, std::ostream& err) {
    return Replay(Parsed(), out, err);
}

int ReplayCommand::Replay(const Options& options, std::ostream& out, std::ostream& err) {
    Recording recording;
    std::string error;
    if (!Recording::Load(options.file, recording, error)) {
        err << "varn replay: " << error << '\n';
        return kExitUsage;
    }
    // Any value from 0 up means --until was given, because the default is -1; 0 itself is a valid
    // limit that plays no frames.
    if (options.toScript && options.until >= 0.0) {
        err << "varn replay: --to-script writes the whole recording; --until does not go with it\n";
        return kExitUsage;
    }
    // With the script on standard output, the engine's log and the report go to the errors.
    std::ostream& report = options.toScript ? err : out;
    Log::SetEcho(false);
    // The varn:: prefix is needed: inside this class, plain Replay names the member function.
    varn::Replay replay(recording, BuildGameScenes());
    if (!replay.Start(error)) {
        err << "varn replay: " << options.file << ": " << error << '\n';
        return kExitFailed;
    }
    // 1e300 seconds serves as no limit, leaving the end of the frames to stop the run.
    replay.Run(options.until >= 0.0 ? options.until : 1e300);
    Report(options, recording, replay, report);
    int code = kExitOk;
    if (const auto& divergence = replay.FirstDivergence()) {
        err << "varn replay: " << options.file << ": the game diverged from the recording at frame "
            << divergence->frame << " (" << divergence->seconds << " s): state hash "
            << Recording::HashText(divergence->found) << ", recorded " << Recording::HashText(divergence->recorded)
            << '\n';
        code = kExitFailed;
    }
    // Reported only for a full playback; with --until the run was not asked to reach the end.
    if (!recording.ended && options.until < 0.0) {
        report << "the recording was cut short (no end line): it stopped at frame " << recording.frames.size() << '\n';
    }
    if (!options.screenshot.empty()) {
        if (!g_engineScreenshot) {
            err << "varn replay: --screenshot needs the desktop client, which this build lacks\n";
            return kExitUsage;
        }
        if (!g_engineScreenshot(replay.GetEngine(), recording.width, recording.height, options.screenshot, error)) {
            err << "varn replay: " << error << '\n';
            return kExitFailed;
        }
        report << "wrote " << options.screenshot << '\n';
    }
    // Comes after playback because EndingOf reads the scene, the screen and the hero as the last
    // frame left them.
    if (options.toScript) {
        if (!RecordingScript::Write(recording, options.file, EndingOf(replay), out, error)) {
            err << "varn replay: " << options.file << ": cannot be a player script: " << error << '\n';
            return kExitFailed;
        }
    }
    return code;
}

}  // namespace varn
