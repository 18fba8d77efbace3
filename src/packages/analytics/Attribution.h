#pragma once

#include <string>
#include <utility>
#include <vector>

#include "packages/analytics/AttributionClick.h"
#include "packages/analytics/AttributionConfig.h"
#include "packages/analytics/AttributionImpression.h"

namespace varn {

// The attribution analytics SDK: set up with an application key (16 hexadecimal digits) and a
// configuration, then it records ad impressions, ad clicks and custom events in the local
// event store with the SDK name "attribution" ("ad_impression", "ad_click" and the custom
// name). Records tracked before initialisation wait and are written when it completes.
//
// Journal: "attribution.init", "attribution.impression <ad type>", "attribution.click <ad
// type>", "attribution.event <name>". The application key never reaches the log or the journal.
class Attribution {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    static void PreInitialize(const std::string& appKey);
    static void Initialize(const AttributionConfig& config);
    static void SetGdprArea(bool gdprArea);
    static void TrackAdImpression(const AttributionImpression& impression);
    static void TrackAdClick(const AttributionClick& click);
    static void TrackEvent(const std::string& name, const Properties& properties);

    static bool IsInitialized();
    static bool IsGdprArea();

    // 16 hexadecimal digits.
    static bool IsWellFormedAppKey(const std::string& appKey);
};

}  // namespace varn
