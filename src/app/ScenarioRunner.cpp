/*
 * Loads scenario scripts, reports their errors, runs the valid ones and turns the totals into an
 * exit code. RunFiles and RunSource differ only in where the text comes from; both end in
 * RunScripts. Each script runs in a ScenarioContext of its own, so scripts share no engine or
 * store.
 */
#include "app/ScenarioRunner.h"

#include <ostream>

#include "app/ExitCode.h"
#include "app/ScenarioContext.h"
#include "platform/engine/Log.h"

namespace varn {

// Both streams are kept by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(BuildList scenes, std::ostream& out, std::ostream& err)
    : scenes_(std::move(scenes)), out_(out), err_(err) {}

int ScenarioRunner::RunFiles(const std::vector<std::string>& files) {
    std::vector<ScenarioScript> scripts;
    scripts.reserve(files.size());
    for (const std::string& file : files) scripts.push_back(ScenarioScript::Load(file, scenes_));
    return RunScripts(scripts);
}

int ScenarioRunner::RunSource(const std::string& file, const std::string& text) {
    std::vector<ScenarioScript> scripts;
    scripts.push_back(ScenarioScript::Parse(file, text, scenes_));
    return RunScripts(scripts);
}

int ScenarioRunner::RunScripts(const std::vector<ScenarioScript>& scripts) {
    bool scriptErrors = false;
    // Every script is reported before the first one runs; |= does not short-circuit, so a bad
    // script does not hide the next one's errors.
    for (const ScenarioScript& script : scripts) scriptErrors |= ReportErrors(script);
    int passed = 0, failed = 0;
    for (const ScenarioScript& script : scripts) {
        if (script.Ok() && RunScript(script)) {
            ++passed;
        } else {
            ++failed;
        }
    }
    out_ << passed << " passed, " << failed << " failed" << std::endl;
    // Script errors outrank failed steps: one good, one unreadable and one failing script print "1
    // passed, 2 failed" and return kExitUsage.
    if (scriptErrors) return kExitUsage;
    return failed > 0 ? kExitFailed : kExitOk;
}

bool ScenarioRunner::ReportErrors(const ScenarioScript& script) {
    for (const ScriptError& error : script.Errors()) {
        err_ << script.File();
        // An error without a positive line number is printed against the file alone.
        if (error.line > 0) err_ << ':' << error.line;
        err_ << ": " << error.message << '\n';
    }
    return !script.Ok();
}

bool ScenarioRunner::RunScript(const ScenarioScript& script) {
    // Echo is switched off again on both ways out, before the context is destroyed.
    Log::SetEcho(echoLog_);
    ScenarioContext context(scenes_);
    if (script.Player()) {
        // A player's input takes the client's path from the first line on.
        std::string error;
        if (context.Device(error) == nullptr) {
            err_ << script.File() << ": " << error << '\n';
            Log::SetEcho(false);
            return false;
        }
    }
    bool passed = true;
    for (const ScenarioStep& step : script.Steps()) {
        StepOutcome outcome = step.run(context);
        if (outcome.status == StepOutcome::Status::Ok) continue;
        passed = false;
        err_ << script.File() << ':' << step.line << ": " << step.code << ": " << outcome.message << '\n';
        // An Error ends the script; any other status that is not Ok marks it failed but lets the
        // next steps run.
        if (outcome.status == StepOutcome::Status::Error) {
            err_ << script.File() << ": the rest of the file is skipped\n";
            break;
        }
    }
    Log::SetEcho(false);
    err_.flush();
    return passed;
}

}  // namespace varn
