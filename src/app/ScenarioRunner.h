#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "platform/engine/BuildList.h"

namespace varn {

// Runs scenario files: parses every file first (a file with script errors does not run, and
// its errors are printed with FILE:LINE), then runs each parsed file in a fresh
// ScenarioContext, printing FILE:LINE, the line and what was found for each expectation that
// fails. Ends with one line "N passed, N failed" on out, counting files.
//
// Exit code: 2 when any file had a script error (or could not be read), else 1 when an
// expectation failed or a command could not be carried out, else 0.
class ScenarioRunner {
public:
    ScenarioRunner(BuildList scenes, std::ostream& out, std::ostream& err);

    // Echo the engine log to err while scripts run.
    void SetEchoLog(bool echo) { echoLog_ = echo; }

    int RunFiles(const std::vector<std::string>& files);
    // One script given as text, named `file` in messages (for tools and tests).
    int RunSource(const std::string& file, const std::string& text);

    const BuildList& Scenes() const { return scenes_; }

private:
    int RunScripts(const std::vector<ScenarioScript>& scripts);
    bool ReportErrors(const ScenarioScript& script);
    // True when every expectation held and every command ran.
    bool RunScript(const ScenarioScript& script);

    BuildList scenes_;
    std::ostream& out_;
    std::ostream& err_;
    bool echoLog_ = false;
};

}  // namespace varn
