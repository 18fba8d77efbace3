#pragma once

#include <string_view>
#include <vector>

#include "app/ScenarioLine.h"
#include "app/ScenarioStep.h"

namespace varn {

using ScenarioParser = StepAction (*)(ScenarioLine& line);

struct ScenarioCommand {
    std::string_view name;
    std::string_view usage;
    ScenarioParser parse;
};

// The one place that says which word selects which command: the first word of a line, and
// the word after `expect`. A new command is a parser in ScenarioCommands plus a row here.
class ScenarioCommandTable {
public:
    static const std::vector<ScenarioCommand>& Commands();
    // `expect REF.FIELD CMP VALUE` is what an `expect` line is when its next word is none of these.
    static const std::vector<ScenarioCommand>& Expectations();
    static const ScenarioCommand* Find(const std::vector<ScenarioCommand>& table, std::string_view name);
    static const char* FieldExpectationUsage();
    // The commands a player script may use: what a player can do, and every expectation.
    static const std::vector<std::string_view>& PlayerCommands();

    // Parses a line whose first token names a command; null when it does not parse.
    static StepAction Parse(ScenarioLine& line);

private:
    // True (with the line's error) when a player script may not use the command.
    static bool RefusedToPlayer(ScenarioLine& line, std::string_view name);
};

}  // namespace varn
