#pragma once

#include <functional>
#include <string>

namespace varn {

class ScenarioContext;

// What running one scenario line came to.
struct StepOutcome {
    enum class Status {
        Ok,
        // An expectation did not hold; the message says what was found. The file goes on, so one
        // run shows every expectation that fails.
        Failed,
        // A command could not be carried out (an object that is not there, a service this build
        // lacks); the message says why. The rest of the file is skipped: its state is unknown.
        Error,
    };

    Status status = Status::Ok;
    std::string message;

    static StepOutcome Ok() { return {}; }
    static StepOutcome Failed(std::string found) { return {Status::Failed, std::move(found)}; }
    static StepOutcome Error(std::string what) { return {Status::Error, std::move(what)}; }
    // Ok when the condition holds, else Failed with "found ...".
    static StepOutcome Expect(bool holds, const std::string& found) { return holds ? Ok() : Failed("found " + found); }
};

using StepAction = std::function<StepOutcome(ScenarioContext&)>;

// One parsed line of a script, ready to run.
struct ScenarioStep {
    int line = 0;
    // The line as written, without its comment: what failure messages quote.
    std::string code;
    StepAction run;
};

}  // namespace varn
