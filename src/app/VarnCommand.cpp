/*
 * Turns a command line into the run of one command and its exit code. The Add functions declare
 * the options and bind them to fields of one Arguments object, which the Run functions read once
 * parsing has filled it. RunVarn keeps a fixed order: take out the value of `prefs set`, parse,
 * check --store, lock the store if the command writes it, then dispatch. A step that fails ends
 * the run with a message and an exit code before any command has started.
 */
#include "app/VarnCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/EventsCommand.h"
#include "app/ExitCode.h"
#include "app/GoldenRun.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScenarioRunner.h"
#include "app/SceneCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SoakCommand.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/StoreLock.h"
#include "scenes/GameScenes.h"

#ifndef VARN_VERSION
#define VARN_VERSION "unknown"
#endif

namespace varn {
namespace {

// CLI11 keeps references to these fields from the Add functions on and writes through them while
// parsing, so the object must stay in place until the parse is over.
struct Arguments {
    std::string store;
    // `prefs set`'s VALUE, taken before parsing (TakeSetValue).
    std::optional<std::string> setValue;

    std::vector<std::string> scenarioFiles;
    bool scenarioLog = false;

    // `get`, `set` and `delete` all bind prefsKey, which works because one run carries out one of
    // them. prefsValue is only the fallback for setValue.
    std::string prefsType, prefsKey, prefsValue;

    PlayOptions play;
    // Held apart from play.seconds, which RunPlayCommand sets only when the option was given, so
    // that leaving it out stays distinguishable from asking for 0 seconds.
    double playSeconds = 0.0;
    // Wider than the 32-bit seed it ends up in, so that the range check sees the number as typed:
    // 4294967296 is refused instead of wrapping to 0.
    long long playSeed = 1;

    ScreenshotOptions screenshot;
    std::string screenshotSize;
};

// A number of game seconds from 0 to PlayOptions::kLongestSeconds; the message names the range
// in plain figures and the text that did not fit.
CLI::Validator GameSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            // std::from_chars accepts a minus but no plus, so one leading plus is skipped: "+5"
            // reads as 5, while "++5" still fails on the second one.
            const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
            auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
            // The whole text must be used up, so "5s" is refused at the s. The range test also
            // stops words that from_chars accepts as numbers: "nan" fails both comparisons and
            // "inf" is over the limit.
            if (ec == std::errc() && end == text.data() + text.size() && value >= 0.0 &&
                value <= PlayOptions::kLongestSeconds) {
                // For CLI11 an empty string means that the text was accepted; anything else is the
                // error message.
                return {};
            }
            // The limit is written out here and in the help of `play --seconds`, so a change of
            // kLongestSeconds has to be repeated in both.
            return "must be a number of seconds from 0 to 86400, not '" + text + "'";
        },
        "SECONDS", "GameSeconds");
}

// `prefs set TYPE KEY VALUE` stores VALUE as written, also when it looks like an option ("-.5",
// "--help"): the word after TYPE and KEY is taken out before the options are parsed. When TYPE
// or KEY is missing or an option (`prefs set --help`), the parser sees everything as it is.
std::optional<std::string> TakeSetValue(std::vector<std::string>& argv) {
    auto prefs = std::find(argv.begin(), argv.end(), "prefs");
    // A `prefs` right after --store is the name of the file, not the command. Nothing is taken out
    // then, and the parser gets every word.
    if (prefs == argv.end() || (prefs != argv.begin() && *(prefs - 1) == "--store")) return std::nullopt;
    auto word = prefs + 1;
    if (word == argv.end() || *word != "set") return std::nullopt;
    // Steps over TYPE and KEY. For `prefs set float speed -.5` the loop moves from `set` to
    // `float` to `speed`, the step after it reaches `-.5`, and the parser is left with `prefs set
    // float speed`.
    for (int taken = 0; taken < 2; ++taken) {
        ++word;
        if (word == argv.end() || word->starts_with('-')) return std::nullopt;
    }
    ++word;
    if (word == argv.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    std::string value = *word;
    argv.erase(word);
    return value;
}

void AddScenario(CLI::App& app, Arguments& args) {
    CLI::App* scenario = app.add_subcommand("scenario", "Run scenario scripts (see docs/scenarios.md)");
    scenario->add_option("FILE", args.scenarioFiles, "Scenario scripts to run")->required();
    scenario->add_flag("--log", args.scenarioLog, "Echo the engine log to stderr while the scripts run");
}

void AddPrefs(CLI::App& app, Arguments& args) {
    CLI::App* prefs = app.add_subcommand(
        "prefs", "Inspect and edit the saved progress (in the file --store names, or the default store)");
    prefs->add_subcommand("list", "Every key, sorted: KEY TYPE VALUE, tab separated");
    prefs->add_subcommand("get", "Print the value of a key")->add_option("KEY", args.prefsKey)->required();
    CLI::App* set = prefs->add_subcommand("set", "Write a key with a type and value");
    set->add_option("TYPE", args.prefsType, "int, float or string")
        ->required()
        ->check(CLI::IsMember({"int", "float", "string"}));
    set->add_option("KEY", args.prefsKey)->required();
    // Not parsed as an option: see TakeSetValue.
    set->add_option("VALUE", args.prefsValue, "The value, taken as written (\"-.5\", \"--help\")");
    prefs->add_subcommand("delete", "Delete a key")->add_option("KEY", args.prefsKey)->required();
    prefs->add_subcommand("reset", "Delete every key");
    prefs->add_subcommand("path", "Print the store file's path");
}

void AddPlay(CLI::App& app, Arguments& args) {
    CLI::App* play =
        app.add_subcommand("play", "Play the game in a window (headless with --headless or without the client)");
    play->add_flag("--headless", args.play.headless, "Run without a window");
    play->add_flag("--no-ads", args.play.noAds, "Play without ads (saved: also every later start)");
    play->add_option("--seconds", args.playSeconds, "Game seconds to run, up to 86400 (headless default: 10)")
        ->check(GameSeconds());
    play->add_option("--scene", args.play.scene, "A scene name or build index (default: scene 0)");
    play->add_option("--record", args.play.recordPath, "Record every input of the game into this file (docs/cli.md)");
    play->add_option("--hash-every", args.play.hashEvery,
                     "A recording's state hash every N frames (default 60; 0: none)")
        ->check(CLI::Range(0, 1000000));
    play->add_option("--seed", args.playSeed, "The random generator's seed (default 1)")
        ->check(CLI::Range(0LL, 4294967295LL));
}

// CLI11's own "a subcommand is required" does not say which ones there are.
int MissingCommand(const char* where, const char* commands, std::ostream& err) {
    err << where << ": a command is required (" << commands << ")\nRun with --help for more information.\n";
    return kExitUsage;
}

void AddScreenshot(CLI::App& app, Arguments& args) {
    CLI::App* shot = app.add_subcommand("screenshot", "Render a scene to a PNG (needs the desktop client)");
    shot->add_option("SCENE", args.screenshot.scene, "A scene name or build index")->required();
    shot->add_option("OUT", args.screenshot.output, "The PNG file to write")->required();
    shot->add_option("--seconds", args.screenshot.seconds, "Game seconds to run before the picture (default: 1)")
        ->check(GameSeconds());
    shot->add_option("--size", args.screenshotSize, "WIDTHxHEIGHT (default: 1280x720)");
    shot->add_option("--tap", args.screenshot.taps,
                     "Click this interface object after the seconds, picture 1 s later (repeatable)");
    shot->add_option("--hold", args.screenshot.holds,
                     "Press and hold this interface object after the taps until the picture (repeatable)");
    shot->add_option("--hold-seconds", args.screenshot.holdSeconds,
                     "Game seconds the held objects are held before the picture (default: 2)")
        ->check(GameSeconds());
    shot->add_option("--settle", args.screenshot.settle,
                     "Seconds from the last tap to the picture (default: 1; at least two frames)")
        ->check(CLI::Range(0.0, 60.0));
}

int RunPrefs(const CLI::App& prefs, Arguments& args, std::ostream& out, std::ostream& err) {
    // AddPrefs does not make a subcommand mandatory, so a bare `varn prefs` passes the parser and
    // is answered here with the list of commands.
    if (prefs.get_subcommands().empty()) {
        return MissingCommand("varn prefs", "list, get, set, delete, reset or path", err);
    }
    PrefsCommand command(args.store.empty() ? PrefsStore::DefaultPath() : args.store, out, err);
    if (prefs.got_subcommand("list")) return command.List();
    if (prefs.got_subcommand("get")) return command.Get(args.prefsKey);
    if (prefs.got_subcommand("set")) {
        // The parser cannot insist on VALUE, because TakeSetValue has usually removed the word
        // before it looks. A missing one is therefore reported here. An empty VALUE that was taken
        // out counts as present.
        if (!args.setValue) {
            err << "varn prefs set: VALUE is required (usage: varn prefs set TYPE KEY VALUE)\n";
            return kExitUsage;
        }
        return command.Set(args.prefsType, args.prefsKey, *args.setValue);
    }
    if (prefs.got_subcommand("delete")) return command.Delete(args.prefsKey);
    if (prefs.got_subcommand("reset")) return command.Reset();
    // With the five others ruled out only `path` is left. A new subcommand needs its own test
    // above, or it would print the path.
    return command.Path();
}

int RunScenario(Arguments& args, std::ostream& out, std::ostream& err) {
    ScenarioRunner runner(BuildGameScenes(), out, err);
    runner.SetEchoLog(args.scenarioLog);
    return runner.RunFiles(args.scenarioFiles);
}

int RunPlayCommand(const CLI::App& play, Arguments& args, std::ostream& out, std::ostream& err) {
    // count() tells an option given as an empty word from one left out.
    if (play.count("--scene") > 0 && args.play.scene.empty()) {
        err << "varn play: --scene needs a scene name or build index, not an empty word\n";
        return kExitUsage;
    }
    if (play.count("--seconds") > 0) args.play.seconds = args.playSeconds;
    if (play.count("--seed") > 0) args.play.seed = static_cast<std::uint32_t>(args.playSeed);
    args.play.storePath = args.store;
    args.play.out = &out;
    args.play.err = &err;
    return RunPlay(args.play);
}

// `--store` names a store file: an empty word would quietly mean the default store under the
// home folder, and a folder would be taken for a damaged store and moved aside whole.
bool StoreOptionIsUsable(const CLI::App& app, const Arguments& args, std::ostream& err) {
    if (app.get_option("--store")->count() == 0) return true;
    if (args.store.empty()) {
        err << "varn: --store needs the name of a store file, not an empty word\n";
        return false;
    }
    std::error_code ec;
    // The overload with an error code does not throw. For a path that does not exist yet it
    // returns false, so the name of a new store file passes.
    if (std::filesystem::is_directory(args.store, ec)) {
        err << "varn: --store '" << args.store << "' is a folder, not a store file\n";
        return false;
    }
    return true;
}

// The commands that write the player's store (not a scratch one of their own) hold it for their
// whole run, so that a second game process on it stops at once instead of undoing this one's
// purse changes (or having its own undone).
bool WritesTheStore(const CLI::App& app) {
    const bool storeGiven = app.get_option("--store")->count() > 0;
    if (app.get_subcommand("play")->parsed()) return true;
    // `list`, `get` and `path` count as readers and take no lock, so they can be used while a game
    // holds the store.
    if (CLI::App* prefs = app.get_subcommand("prefs"); prefs->parsed()) {
        return prefs->got_subcommand("set") || prefs->got_subcommand("delete") || prefs->got_subcommand("reset");
    }
    // These two count as writers only on a store the user named; without --store RunVarn takes no
    // lock for them.
    return storeGiven && (app.get_subcommand("soak")->parsed() || app.get_subcommand("screenshot")->parsed());
}

}  // namespace

int RunVarn(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    CLI::App app("varn: play the game, run scenario scripts, inspect the saved progress", "varn");
    app.set_version_flag("--version", std::string("varn ") + VARN_VERSION);
    // Lets --store stand after the command too, as in `varn prefs list --store FILE`. Subcommands
    // inherit the setting when they are created, so this must come before the Add and Register
    // calls.
    app.fallthrough();
    Arguments args;
    app.add_option("--store", args.store,
                   "The saved-progress store file (default: $VARN_STORE, else under "
                   "$XDG_DATA_HOME or ~/.local/share: varn/progress.db)");
    AddScenario(app, args);
    AddPrefs(app, args);
    AddPlay(app, args);
    AddScreenshot(app, args);
    EventsCommand::Register(app);
    SoakCommand::Register(app);
    GoldenRun::Register(app);
    ReplayCommand::Register(app);
    SceneCommand::Register(app);

    std::vector<std::string> words = argv;
    args.setValue = TakeSetValue(words);
    // A VALUE the parser saw itself (one that looks like nothing else) counts as well.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        // CLI11 takes the words of a vector from its back, so they go in reversed: `prefs list` is
        // passed as `list`, `prefs`.
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive as exceptions as well, with code 0 once exit() has printed
        // their text. CLI11's various error codes all become kExitUsage.
        int code = app.exit(e, out, err);
        return code == 0 ? kExitOk : kExitUsage;
    }

    // One way to get here is `--store prefs prefs set int gold 5`: TakeSetValue gives up at the
    // first `prefs`, and the parser fills in the 5.
    if (!args.setValue && !args.prefsValue.empty()) args.setValue = args.prefsValue;
    if (app.get_subcommands().empty()) return MissingCommand("varn", "scenario, prefs, play or screenshot", err);
    if (!StoreOptionIsUsable(app, args, err)) return kExitUsage;
    // Declared outside the block so that the lock is held through the dispatch below, until this
    // function returns.
    std::shared_ptr<StoreLock> storeLock;
    if (WritesTheStore(app)) {
        std::string error;
        storeLock = StoreLock::Acquire(args.store.empty() ? PrefsStore::DefaultPath() : args.store, error);
        if (storeLock == nullptr) {
            err << "varn: " << error << '\n';
            return kExitFailed;
        }
    }
    Log::SetEcho(true);
    // Stays the result if a parsed command has no branch below, so each newly registered command
    // needs one.
    int code = kExitUsage;
    if (CLI::App* scenario = app.get_subcommand("scenario"); scenario->parsed()) {
        code = RunScenario(args, out, err);
    } else if (CLI::App* prefs = app.get_subcommand("prefs"); prefs->parsed()) {
        code = RunPrefs(*prefs, args, out, err);
    } else if (CLI::App* play = app.get_subcommand("play"); play->parsed()) {
        code = RunPlayCommand(*play, args, out, err);
    } else if (app.get_subcommand("screenshot")->parsed()) {
        args.screenshot.storePath = args.store;
        code = RunScreenshot(args.screenshot, args.screenshotSize, out, err);
    } else if (app.get_subcommand("events")->parsed()) {
        code = EventsCommand::Run(app, out, err);
    } else if (app.get_subcommand("soak")->parsed()) {
        code = SoakCommand::Run(app, out, err);
    } else if (app.get_subcommand("golden")->parsed()) {
        code = GoldenRun::Run(app, out, err);
    } else if (app.get_subcommand("replay")->parsed()) {
        code = ReplayCommand::Run(app, out, err);
    } else if (app.get_subcommand("scene")->parsed()) {
        code = SceneCommand::Run(app, BuildGameScenes(), out, err);
    }
    Log::SetEcho(false);
    out.flush();
    return code;
}

int RunVarn(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1));
    return RunVarn(args, std::cout, std::cerr);
}

}  // namespace varn
