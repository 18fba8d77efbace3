#include "app/ScenarioScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScenarioCommandTable.h"
#include "app/ScenarioLexer.h"
#include "app/ScenarioLine.h"

namespace varn {

ScenarioScript ScenarioScript::Parse(std::string file, std::string_view text, const BuildList& scenes) {
    ScenarioScript script;
    script.file_ = std::move(file);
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
        if (!ScenarioLexer::Split(raw, tokens, error)) {
            script.errors_.push_back({number, error});
            continue;
        }
        if (tokens.empty()) continue;
        ScenarioLine line(std::move(tokens), state);
        StepAction action = ScenarioCommandTable::Parse(line);
        if (!action) {
            script.errors_.push_back({number, line.Error()});
            continue;
        }
        script.steps_.push_back({number, std::string(ScenarioLexer::CodeOf(raw)), std::move(action)});
    }
    return script;
}

ScenarioScript ScenarioScript::Load(const std::string& path, const BuildList& scenes) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ScenarioScript script;
        script.file_ = path;
        script.errors_.push_back({0, std::filesystem::exists(path, ec) ? "cannot read the file" : "no such file"});
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(path, text.str(), scenes);
}

}  // namespace varn
