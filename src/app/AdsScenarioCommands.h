#pragma once

#include "app/ScenarioLine.h"
#include "app/ScenarioStep.h"

namespace varn {

// The scenario commands of the ad network, the remote configuration and the analytics event
// store (docs/scenarios.md, docs/services.md). They act on the services of the scenario's own
// engine, so nothing leaks from one file into the next:
//
//   ads fill true|false         every later load fills, or none does
//   ads latency SECONDS         real seconds from a load request to its answer
//   ads geography unknown|gdpr|other   the consent-flow geography the SDK reports
//   ads close                   the full-screen ad on screen closes
//   ads click                   the ad on screen is clicked
//   ads fail-display            the next show of a full-screen ad fails to display
//   remote set KEY VALUE        the remote configuration answers KEY = VALUE
//   remote unreachable          fetches cannot reach it
//   remote garbage              it answers something that is not a configuration
//   expect event "NAME" CMP N   events logged to the event analytics SDK with that exact name
class AdsScenarioCommands {
public:
    static StepAction Ads(ScenarioLine& line);
    static StepAction Remote(ScenarioLine& line);
    static StepAction ExpectEvent(ScenarioLine& line);

    static constexpr const char* kAdsUsage =
        "ads fill true|false | latency SECONDS | geography unknown|gdpr|other | cap SECONDS | close | click | "
        "fail-display";
    static constexpr const char* kRemoteUsage = "remote set KEY VALUE | unreachable | garbage";
    static constexpr const char* kExpectEventUsage = "expect event \"NAME\" CMP N";
};

}  // namespace varn
