/*
 * Turns script lines into steps that set a scenario's conditions: random seed, frame time, saved
 * values, scene, passing frames and the log. Ranges and texts are checked while the line is read,
 * so a bad value yields a null action and a message before any step runs. The steps then act on
 * the context or on process-wide services such as Random, Prefs and Log. Scene, Frames and Seconds
 * move game time through AdvanceFrames, using whatever frame time an earlier step has set.
 */
#include <climits>
#include <cmath>
#include <limits>

#include "app/PlayerDevice.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

// The least frame time a script may ask for, in seconds (the messages say 0.0001).
constexpr double kShortestFrame = 1e-4;
// The most game time one `seconds` line may run: a day.
constexpr double kLongestRun = 86400.0;

// What the store would silently change: out of the float range becomes inf, too small becomes 0.
bool CheckFloat(double value, ScenarioLine& line) {
    // Tested before any cast, since converting a double beyond the float range is undefined; 1e39
    // stops here. The messages quote argument 3, where a pref line has its value.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return line.Fail("value " + line.Arg(3).text + " is outside the float range");
    }
    // 1e-50 turns into 0 as a float and is rejected, while a written 0 passes.
    if (value != 0.0 && static_cast<float>(value) == 0.0f) {
        return line.Fail("value " + line.Arg(3).text + " is too small for a float (it would be saved as 0)");
    }
    return true;
}

// The word in `what` picks the rule as well as the message: "key" uses KeyProblem, anything else
// TextProblem. An empty problem means the text is accepted.
bool CheckPrefText(const char* what, const std::string& text, ScenarioLine& line) {
    const std::string problem =
        std::string(what) == "key" ? PrefsStore::KeyProblem(text) : PrefsStore::TextProblem(text);
    return problem.empty() || line.Fail(std::string("the ") + what + " " + problem);
}

}  // namespace

// Negative seeds are refused, so the cast to unsigned keeps the number as written. A context
// starts with seed 1 until such a step runs.
StepAction ScenarioCommands::Seed(ScenarioLine& line) {
    int seed = 0;
    if (!line.Arity(1) || !line.Int(0, seed, 0, INT_MAX, "seed")) return nullptr;
    return [seed](ScenarioContext&) {
        Random::InitState(static_cast<std::uint32_t>(seed));
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::FrameDt(ScenarioLine& line) {
    double seconds = 0.0;
    if (!line.Arity(1) || !line.Number(0, seconds, "frame time")) return nullptr;
    // Longer frames would be cut to the engine's longest frame and `seconds` would lie; shorter
    // ones than the least would stop game time in float arithmetic.
    const double longest = varn::FrameTime{}.maximumDeltaTime;
    // Written as a negated >= so that a NaN, which fails every comparison, is rejected too.
    if (!(seconds >= kShortestFrame) || seconds > longest) {
        line.Fail("frame time " + line.Arg(0).text + " must be from 0.0001 to " + Resolved::FormatFloat(longest) +
                  " s");
        return nullptr;
    }
    return [frame = static_cast<float>(seconds)](ScenarioContext& context) {
        context.SetFrameTime(frame);
        return StepOutcome::Ok();
    };
}

// The old store is closed and its file removed before the new one opens, so values saved by
// earlier steps are gone afterwards.
StepAction ScenarioCommands::Store(ScenarioLine& line) {
    int choice = 0;
    if (!line.Arity(1) || !line.Choice(0, {"fresh"}, choice)) return nullptr;
    return [](ScenarioContext& context) {
        std::string error;
        if (!context.OpenFreshStore(error)) return StepOutcome::Error(error);
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::Pref(ScenarioLine& line) {
    int verb = 0, type = 0;
    std::string key;
    if (!line.Arity(4) || !line.Choice(0, {"set"}, verb) || !line.Choice(1, {"int", "float", "string"}, type) ||
        !line.Key(2, key)) {
        return nullptr;
    }
    // A write the store reports as not saved becomes an Error, which ends the script instead of
    // letting later steps read a value that was not kept.
    auto saved = [key](bool durable) {
        return durable ? StepOutcome::Ok() : StepOutcome::Error("the store did not save '" + key + "'");
    };
    if (!CheckPrefText("key", key, line)) return nullptr;
    if (type == 0) {
        int value = 0;
        if (!line.Int(3, value, INT_MIN, INT_MAX, "value")) return nullptr;
        return [key, value, saved](ScenarioContext&) { return saved(Prefs::SetInt(key, value)); };
    }
    if (type == 1) {
        double value = 0.0;
        if (!line.Number(3, value, "value") || !CheckFloat(value, line)) return nullptr;
        // CheckFloat has already ruled out overflow and a fall to 0, so the cast can only round.
        return [key, value = static_cast<float>(value), saved](ScenarioContext&) {
            return saved(Prefs::SetFloat(key, value));
        };
    }
    // Taken as written, quoted or not, so `pref set string lives 3` saves the text 3, not a
    // number.
    std::string value = line.Arg(3).text;
    if (!CheckPrefText("value", value, line)) return nullptr;
    return [key, value, saved](ScenarioContext&) { return saved(Prefs::SetString(key, value)); };
}

StepAction ScenarioCommands::Scene(ScenarioLine& line) {
    SceneChoice scene;
    if (!line.Arity(1) || !line.Scene(0, scene)) return nullptr;
    if (line.State().player && line.State().commands > 0) {
        line.Fail("a player script starts a scene only as its first command, as the game is launched");
        return nullptr;
    }
    return [scene](ScenarioContext& context) {
        // Built for the window it is seen in, as the client builds it.
        if (PlayerDevice* device = context.ExistingDevice()) device->Prepare();
        if (!context.GetEngine().LoadSceneNow(scene.index)) {
            return StepOutcome::Error("scene '" + scene.name + "' did not load");
        }
        // One frame is stepped so that the next line sees the scene after its first step.
        context.AdvanceFrames(1);
        return StepOutcome::Ok();
    };
}

// A count of 0 is accepted and steps nothing, so a pending key release stays pending.
StepAction ScenarioCommands::Frames(ScenarioLine& line) {
    int frames = 0;
    if (!line.Arity(1) || !line.Int(0, frames, 0, INT_MAX, "frame count")) return nullptr;
    return [frames](ScenarioContext& context) {
        context.AdvanceFrames(frames);
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::Seconds(ScenarioLine& line) {
    double seconds = 0.0;
    if (!line.Arity(1) || !line.Number(0, seconds, "seconds")) return nullptr;
    if (seconds < 0.0 || seconds > kLongestRun) {
        line.Fail("seconds " + line.Arg(0).text + " is outside 0.." + Resolved::FormatFloat(kLongestRun));
        return nullptr;
    }
    return [seconds](ScenarioContext& context) {
        // The count is worked out when the step runs, because an earlier step may have changed the
        // frame time. At 1/60 s, 0.5 seconds is 30 frames; at 0.1 s, 0.25 seconds is a tie at 2.5
        // and gives 2.
        context.AdvanceFrames(context.FramesFor(seconds));
        return StepOutcome::Ok();
    };
}

// The log is emptied when the step runs, not when the line is read, so messages from earlier steps
// go and later ones stay.
StepAction ScenarioCommands::LogClear(ScenarioLine& line) {
    int choice = 0;
    if (!line.Arity(1) || !line.Choice(0, {"clear"}, choice)) return nullptr;
    return [](ScenarioContext&) {
        Log::Clear();
        return StepOutcome::Ok();
    };
}

}  // namespace varn
