/*
 * Maps the words of a scenario line to parser functions through static tables, and turns a line
 * into an action to run later. Parse looks up the first word among the commands, applies the
 * player script restriction, then lets the chosen parser read the remaining arguments. Commands
 * and expectations have separate tables because words such as `pref`, `scene` and `log` occur in
 * both with different parsers.
 */
#include "app/ScenarioCommandTable.h"

#include <algorithm>

#include "app/AdsScenarioCommands.h"
#include "app/ScenarioCommands.h"

namespace varn {

const std::vector<ScenarioCommand>& ScenarioCommandTable::Commands() {
    // Built on first use and kept for the whole run, so the row pointers that Find returns stay
    // valid. The views in each row need text that lives as long, which string literals do.
    static const std::vector<ScenarioCommand> table = {
        {"seed", "seed N", &ScenarioCommands::Seed},
        {"framedt", "framedt SECONDS", &ScenarioCommands::FrameDt},
        {"store", "store fresh", &ScenarioCommands::Store},
        {"pref", "pref set int|float|string KEY VALUE", &ScenarioCommands::Pref},
        {"scene", "scene NAME|INDEX", &ScenarioCommands::Scene},
        {"frames", "frames N", &ScenarioCommands::Frames},
        {"seconds", "seconds S", &ScenarioCommands::Seconds},
        {"call", "call REF OP [ARG]", &ScenarioCommands::Call},
        {"set", "set REF.FIELD VALUE", &ScenarioCommands::Set},
        {"tap", "tap OBJ, or tap \"Caption\"", &ScenarioCommands::Tap},
        {"key", "key press|down|up NAME", &ScenarioCommands::Key},
        {"touch", "touch press|down|up NAME", &ScenarioCommands::Touch},
        {"mouse", ScenarioCommands::kMouseUsage, &ScenarioCommands::Mouse},
        {"window", "window WIDTH HEIGHT", &ScenarioCommands::Window},
        {"object", "object NAME [tag TAG] [layer N] [at X Y Z]", &ScenarioCommands::Object},
        {"contact", "contact enter|stay|exit OBJ_A OBJ_B", &ScenarioCommands::Contact},
        {"collide", "collide OBJ_A OBJ_B SPEED", &ScenarioCommands::Collide},
        {"move", "move OBJ X Y Z", &ScenarioCommands::Move},
        {"activate", "activate OBJ true|false", &ScenarioCommands::Activate},
        {"mark", "mark NAME OBJ", &ScenarioCommands::Mark},
        {"log", "log clear", &ScenarioCommands::LogClear},
        {"online", "online true|false", &ScenarioCommands::Online},
        {"ads", AdsScenarioCommands::kAdsUsage, &AdsScenarioCommands::Ads},
        {"remote", AdsScenarioCommands::kRemoteUsage, &AdsScenarioCommands::Remote},
        {"expect", "expect WHAT ...", &ScenarioCommands::Expect},
    };
    return table;
}

// Rows are chosen by the word after `expect`, so their usage texts spell out the whole line
// including that word.
const std::vector<ScenarioCommand>& ScenarioCommandTable::Expectations() {
    static const std::vector<ScenarioCommand> table = {
        {"pref", "expect pref int|float|string KEY CMP VALUE, or expect pref absent KEY",
         &ScenarioCommands::ExpectPref},
        {"active", "expect active OBJ true|false", &ScenarioCommands::ExpectActive},
        {"visible", "expect visible OBJ true|false", &ScenarioCommands::ExpectVisible},
        {"text", "expect text OBJ CMP \"TEXT\"", &ScenarioCommands::ExpectText},
        {"position", "expect position OBJ X Y Z [TOL], or expect position OBJ at OBJ2|@NAME [offset DX DY DZ] [TOL]",
         &ScenarioCommands::ExpectPosition},
        {"param", "expect param OBJ \"NAME\" CMP VALUE", &ScenarioCommands::ExpectParam},
        {"state", "expect state OBJ \"NAME\"", &ScenarioCommands::ExpectState},
        {"log", "expect log contains|lacks \"TEXT\", or expect log count \"TEXT\" CMP N", &ScenarioCommands::ExpectLog},
        {"scene", "expect scene NAME|INDEX", &ScenarioCommands::ExpectScene},
        {"timescale", "expect timescale CMP VALUE", &ScenarioCommands::ExpectTimeScale},
        {"journal", "expect journal \"PREFIX\" CMP N", &ScenarioCommands::ExpectJournal},
        {"playing", "expect playing OBJ true|false", &ScenarioCommands::ExpectPlaying},
        {"event", AdsScenarioCommands::kExpectEventUsage, &AdsScenarioCommands::ExpectEvent},
        {"screen", "expect screen contains|lacks \"TEXT\"", &ScenarioCommands::ExpectScreen},
    };
    return table;
}

const std::vector<std::string_view>& ScenarioCommandTable::PlayerCommands() {
    // Each name has to match a row of Commands() exactly, since the check compares the row's name
    // with this list.
    static const std::vector<std::string_view> names = {"scene", "seed", "framedt", "frames", "seconds", "window",
                                                        "tap",   "key",  "touch",   "mouse",  "expect"};
    return names;
}

// Looks only at the command's name, not at its arguments or its place in the script. On refusal
// the message is left on the line, so the caller just returns null.
bool ScenarioCommandTable::RefusedToPlayer(ScenarioLine& line, std::string_view name) {
    const auto& allowed = PlayerCommands();
    if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) return false;
    // The message spells out the allowed commands by hand; a change to PlayerCommands() needs the
    // same change here.
    line.Fail("'" + std::string(name) +
              "' is not something a player can do; a player script may use only scene (as its first command), "
              "seed, framedt, frames, seconds, window, tap, key, touch, mouse and expect");
    return true;
}

const char* ScenarioCommandTable::FieldExpectationUsage() {
    return "expect REF.FIELD CMP VALUE";
}

// A linear search with exact, case-sensitive comparison; the first matching row wins. The result
// points into `table`, so the table must outlive it.
const ScenarioCommand* ScenarioCommandTable::Find(const std::vector<ScenarioCommand>& table, std::string_view name) {
    for (const ScenarioCommand& command : table) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

StepAction ScenarioCommandTable::Parse(ScenarioLine& line) {
    const ScenarioToken& word = line.Arg(0);
    // A quoted first word is text and never a command: tap selects a row, while "tap" in quotes is
    // reported as unknown.
    const ScenarioCommand* command = word.quoted ? nullptr : Find(Commands(), word.text);
    if (command == nullptr) {
        line.Fail("unknown command " + (word.quoted ? ScenarioLexer::Quote(word.text) : "'" + word.text + "'"));
        return nullptr;
    }
    if (line.State().player && RefusedToPlayer(line, command->name)) return nullptr;
    // Moves the line past the command word, so parsers count from the argument after it: in
    // `window 800 600`, argument 0 is 800. The usage goes along for the parser's messages.
    line.Enter(1, command->usage);
    StepAction action = command->parse(line);
    // Counts every line that reached a parser, even one whose arguments were wrong; unknown and
    // refused commands return earlier and are not counted.
    ++line.State().commands;
    // The line's error state decides, so an action returned alongside a recorded failure is
    // dropped.
    if (line.Failed()) return nullptr;
    return action;
}

}  // namespace varn
