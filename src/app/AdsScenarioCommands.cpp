/*
 * Turns the arguments of the ads, remote and expect event commands into actions that run later.
 * Parsing settles everything that can be wrong with the text and returns a null action for a bad
 * line. The returned lambdas hold their values by copy, so they do not depend on the line, and
 * they fetch their service from the context's engine only when the step runs.
 */
#include "app/AdsScenarioCommands.h"

#include <climits>

#include "app/ScenarioContext.h"
#include "packages/ads/AdMediationService.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/remoteconfig/RemoteConfigService.h"
#include "platform/engine/Engine.h"

namespace varn {
namespace {

using Action = std::function<StepOutcome(AdMediationService&)>;

// Spares each ads command the service lookup, which has to wait for a context and so cannot happen
// while parsing.
StepAction OnAdNetwork(Action action) {
    return [action](ScenarioContext& context) { return action(context.GetEngine().Service<AdMediationService>()); };
}

StepAction ParseAdsFill(ScenarioLine& line) {
    bool fill = false;
    // The arity counts the command word, so 2 means the word plus one value. It is tested first,
    // which ensures that argument 1 exists when it is read.
    if (!line.Arity(2) || !line.Bool(1, fill)) return nullptr;
    return OnAdNetwork([fill](AdMediationService& ads) {
        ads.SetFillRate(fill ? 1.0 : 0.0);
        return StepOutcome::Ok();
    });
}

StepAction ParseAdsLatency(ScenarioLine& line) {
    double seconds = 0.0;
    if (!line.Arity(2) || !line.Number(1, seconds, "latency")) return nullptr;
    // Zero is accepted; -0.5 is refused here, at parse time, before any step runs.
    if (seconds < 0.0) {
        line.Fail("the latency is a number of seconds from 0, not " + line.Arg(1).text);
        return nullptr;
    }
    return OnAdNetwork([seconds](AdMediationService& ads) {
        ads.SetLoadLatency(seconds);
        return StepOutcome::Ok();
    });
}

StepAction ParseAdsCap(ScenarioLine& line) {
    double seconds = 0.0;
    if (!line.Arity(2) || !line.Number(1, seconds, "cap")) return nullptr;
    if (seconds < 0.0) {
        line.Fail("the cap is a number of seconds from 0, not " + line.Arg(1).text);
        return nullptr;
    }
    return OnAdNetwork([seconds](AdMediationService& ads) {
        ads.SetFullScreenCap(seconds);
        return StepOutcome::Ok();
    });
}

StepAction ParseAdsGeography(ScenarioLine& line) {
    int choice = 0;
    if (!line.Arity(2) || !line.Choice(1, {"unknown", "gdpr", "other"}, choice)) return nullptr;
    // Choice yields the position in the list, which is cast straight to the enum. The order of the
    // words must therefore follow the enum's values: "gdpr" becomes 1.
    auto geography = static_cast<ConsentFlowUserGeography>(choice);
    return OnAdNetwork([geography](AdMediationService& ads) {
        ads.SetGeography(geography);
        return StepOutcome::Ok();
    });
}

// Serves the three commands without a value: 0 closes, 1 clicks and anything else makes the next
// display fail.
StepAction ParseAdsOnScreen(ScenarioLine& line, int what) {
    if (!line.Arity(1)) return nullptr;
    return OnAdNetwork([what](AdMediationService& ads) {
        switch (what) {
            case 0:
                return ads.CloseShownAd() ? StepOutcome::Ok() : StepOutcome::Error("no full-screen ad is on screen");
            case 1:
                return ads.ClickShownAd() ? StepOutcome::Ok() : StepOutcome::Error("no ad is on screen");
            default:
                // This arms a later show, so it succeeds with no ad up, while closing and clicking
                // report an error then.
                ads.FailNextDisplay();
                return StepOutcome::Ok();
        }
    });
}

// A remote value: true/false, a number, or text (quoted or a bare word).
bool ReadRemoteValue(ScenarioLine& line, int i, RemoteAppConfig::Value& out) {
    const ScenarioToken& token = line.Arg(i);
    // Quotes are tested first, so a quoted "true" or "5" stays text instead of becoming a bool or
    // a number.
    if (token.quoted) {
        out = token.text;
        return true;
    }
    if (token.text == "true" || token.text == "false") {
        out = token.text == "true";
        return true;
    }
    // A bare word that starts like a number must parse as one; if it does not, the line fails
    // rather than falling back to text.
    if (ScenarioLiteral::StartsLikeNumber(token.text)) {
        ScenarioLiteral number;
        std::string error;
        if (!ScenarioLiteral::ParseNumber(token.text, number, error)) return line.Fail(error);
        // Whole numbers are stored as integers and not as doubles, so the value keeps the type it
        // was written with.
        if (number.kind == ScenarioLiteral::Kind::Int) {
            out = static_cast<long long>(number.intValue);
        } else {
            out = number.number;
        }
        return true;
    }
    out = token.text;
    return true;
}

}  // namespace

StepAction AdsScenarioCommands::Ads(ScenarioLine& line) {
    int command = 0;
    // Without arguments there is no word 0 for Choice to look at, so the usage is reported here.
    if (line.Count() == 0) {
        line.Fail("'ads' needs a command (usage: " + std::string(kAdsUsage) + ")");
        return nullptr;
    }
    if (!line.Choice(0, {"fill", "latency", "geography", "close", "click", "fail-display", "cap"}, command)) {
        return nullptr;
    }
    switch (command) {
        // Being last in the list, "cap" has index 6 and needs its own case: the default branch
        // would turn it into 3 and treat it as fail-display.
        case 6:
            return ParseAdsCap(line);
        case 0:
            return ParseAdsFill(line);
        case 1:
            return ParseAdsLatency(line);
        case 2:
            return ParseAdsGeography(line);
        default:
            // Close, click and fail-display sit at 3, 4 and 5 in the list and arrive as 0, 1 and
            // 2. Reordering the words breaks this shift.
            return ParseAdsOnScreen(line, command - 3);
    }
}

StepAction AdsScenarioCommands::Remote(ScenarioLine& line) {
    int command = 0;
    if (line.Count() == 0) {
        line.Fail("'remote' needs a command (usage: " + std::string(kRemoteUsage) + ")");
        return nullptr;
    }
    if (!line.Choice(0, {"set", "unreachable", "garbage"}, command)) return nullptr;
    if (command == 0) {
        std::string key;
        RemoteAppConfig::Value value;
        if (!line.Arity(3) || !line.Key(1, key) || !ReadRemoteValue(line, 2, value)) return nullptr;
        return [key, value](ScenarioContext& context) {
            context.GetEngine().Service<RemoteConfigService>().SimulateValue(key, value);
            return StepOutcome::Ok();
        };
    }
    // Unreachable and garbage take no value, so the command word stands alone.
    if (!line.Arity(1)) return nullptr;
    auto answer = command == 1 ? RemoteConfigService::SimulatedAnswer::Unreachable
                               : RemoteConfigService::SimulatedAnswer::Garbage;
    return [answer](ScenarioContext& context) {
        context.GetEngine().Service<RemoteConfigService>().SimulateAnswer(answer);
        return StepOutcome::Ok();
    };
}

StepAction AdsScenarioCommands::ExpectEvent(ScenarioLine& line) {
    std::string name;
    Comparison::Op op{};
    int count = 0;
    // The count starts at 0, so "== 0" can state that an event was not logged, while a negative
    // count is refused.
    if (!line.Arity(3) || !line.Text(0, name) || !line.Compare(1, op) || !line.Int(2, count, 0, INT_MAX, "count")) {
        return nullptr;
    }
    return [name, op, count](ScenarioContext& context) {
        // Counted when the step runs, so just the events logged up to then matter: 3 found
        // satisfies ">= 2". Both sides are ints, hence the exact comparison.
        int found = context.GetEngine().Service<AnalyticsService>().LoggedCount(name);
        return StepOutcome::Expect(Comparison::Numbers(found, op, count, true), std::to_string(found));
    };
}

}  // namespace varn
