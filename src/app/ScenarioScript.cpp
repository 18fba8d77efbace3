/*
 * Turns the text of a scenario file into a list of runnable steps and a list of numbered errors.
 * Load reads the file under the size limit and hands its text to Parse, which takes it line by
 * line: the lexer splits a line into tokens, and the command table turns those into an action. One
 * parse state is passed along from line to line, so the reading of a command can depend on what
 * stood above it.
 */
#include "app/ScenarioScript.h"

#include "app/ScenarioCommandTable.h"
#include "app/ScenarioLexer.h"
#include "app/ScenarioLine.h"
#include "platform/app/BoundedFile.h"

namespace varn {
namespace {
bool IsPlayerHeader(const std::vector<ScenarioToken>& tokens) {
    return tokens.size() == 1 && !tokens[0].quoted && tokens[0].text == "player";
}
}  // namespace

ScenarioScript ScenarioScript::Parse(std::string file, std::string_view text, const BuildList& scenes) {
    ScenarioScript script;
    script.file_ = std::move(file);
    if (text.size() > kMaxFileBytes) {
        script.errors_.push_back({0, "larger than " + std::to_string(kMaxFileBytes) + " bytes (the limit)"});
        return script;
    }
    // Editors on some systems start a UTF-8 file with an invisible byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    ScenarioParseState state;
    state.scenes = &scenes;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        ++number;
        start = end + 1;

        std::vector<ScenarioToken> tokens;
        std::string error;
        if (raw.size() > kMaxLineLength) {
            script.errors_.push_back(
                {number, "the line is longer than " + std::to_string(kMaxLineLength) + " characters (the limit)"});
            continue;
        }
        if (!ScenarioLexer::Split(raw, tokens, error)) {
            script.errors_.push_back({number, error});
            continue;
        }
        if (tokens.empty()) continue;
        if (IsPlayerHeader(tokens)) {
            // Lines without tokens were skipped above, so blank lines may come before the header.
            // A second `player` is refused as well, because player_ is already set.
            if (state.commands == 0 && !script.player_) {
                script.player_ = state.player = true;
            } else {
                script.errors_.push_back({number, "'player' must be the first line of the file, before any command"});
            }
            continue;
        }
        ScenarioLine line(std::move(tokens), state);
        StepAction action = ScenarioCommandTable::Parse(line);
        // An empty function means the line did not parse; the reason is kept in the line object,
        // which took over the tokens.
        if (!action) {
            script.errors_.push_back({number, line.Error()});
            continue;
        }
        script.steps_.push_back({number, std::string(ScenarioLexer::CodeOf(raw)), std::move(action)});
    }
    return script;
}

ScenarioScript ScenarioScript::Load(const std::string& path, const BuildList& scenes) {
    std::string text, error;
    if (BoundedFile::Read(path, kMaxFileBytes, text, error) != BoundedFile::Outcome::Read) {
        ScenarioScript script;
        script.file_ = path;
        script.errors_.push_back({0, error == "no such file" ? error : "cannot read the file: " + error});
        return script;
    }
    return Parse(path, text, scenes);
}

}  // namespace varn
