#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioStep.h"

namespace varn {

class BuildList;

struct ScriptError {
    int line = 0;  // 0: the file as a whole
    std::string message;
};

// A scenario file parsed whole before any of it runs, so a mistake on line 40 is reported
// without running lines 1 to 39. Every line that does not parse gives one error.
class ScenarioScript {
public:
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxLineLength = 4096;

    // Parses a script's text (no file system needed).
    static ScenarioScript Parse(std::string file, std::string_view text, const BuildList& scenes);
    // Reads and parses a file; a file that cannot be read is one error at line 0.
    static ScenarioScript Load(const std::string& path, const BuildList& scenes);

    const std::string& File() const { return file_; }
    const std::vector<ScenarioStep>& Steps() const { return steps_; }
    const std::vector<ScriptError>& Errors() const { return errors_; }
    bool Ok() const { return errors_.empty(); }
    // Whether the file is a player script: its first line is `player`.
    bool Player() const { return player_; }

private:
    std::string file_;
    std::vector<ScenarioStep> steps_;
    std::vector<ScriptError> errors_;
    bool player_ = false;
};

}  // namespace varn
