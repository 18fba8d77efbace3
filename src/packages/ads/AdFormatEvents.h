#pragma once

#include <string>

#include "packages/ads/AdErrorInfo.h"
#include "packages/ads/AdEvent.h"
#include "packages/ads/AdInfo.h"
#include "packages/ads/AdReward.h"

namespace varn {

// The events of one ad format, each with the ad unit it concerns. Banners and rectangles use
// the load, click and revenue events; display failed, displayed, hidden and reward received
// belong to the full-screen formats (reward received to the rewarded format only).
struct AdFormatEvents {
    AdEvent<std::string, AdInfo> OnAdLoaded;
    AdEvent<std::string, AdErrorInfo> OnAdLoadFailed;
    AdEvent<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailed;
    AdEvent<std::string, AdInfo> OnAdDisplayed;
    AdEvent<std::string, AdInfo> OnAdClicked;
    AdEvent<std::string, AdInfo> OnAdRevenuePaid;
    AdEvent<std::string, AdInfo> OnAdHidden;
    AdEvent<std::string, AdReward, AdInfo> OnAdReceivedReward;

    void Clear() {
        OnAdLoaded.Clear();
        OnAdLoadFailed.Clear();
        OnAdDisplayFailed.Clear();
        OnAdDisplayed.Clear();
        OnAdClicked.Clear();
        OnAdRevenuePaid.Clear();
        OnAdHidden.Clear();
        OnAdReceivedReward.Clear();
    }
};

}  // namespace varn
