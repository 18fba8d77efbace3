#pragma once

#include <array>
#include <string>
#include <vector>

#include "packages/ads/AdFormat.h"
#include "packages/ads/SdkConfiguration.h"

namespace varn {

// How the simulated ad network behaves. Times are seconds of real (unscaled) time, so ads
// keep loading and closing while the game's time scale is 0.
struct AdNetworkSettings {
    static constexpr std::size_t kFormatCount = 5;

    // From InitializeSdk to the SDK-initialised event.
    double initSeconds = 0.5;
    // Share of load requests that get an ad, 0 to 1.
    double fillRate = 1.0;
    // From a load request to its loaded or load-failed event.
    double loadLatencySeconds = 1.0;
    // What one impression of each format earns, in US dollars (indexed by AdFormat).
    std::array<double, kFormatCount> revenueUsd{0.012, 0.02, 0.0005, 0.001, 0.008};
    // The consent-flow geography the SDK reports once initialised.
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;
    // How long a full-screen ad stays on screen before it closes by itself; 0 or less: until
    // it is closed. Only in non-interactive (headless) runs.
    double autoCloseSeconds = 5.0;
    // Frequency cap: after a full-screen ad was shown, interstitials and app-open ads get no
    // fill (their loads fail with no fill, their shows fail to display) for this many seconds;
    // 0 or less: no cap. Rewarded ads, and the units listed in uncappedUnits (the rewarded
    // interstitial, which is an interstitial on its own unit), are never capped: the player
    // asked for them.
    double fullScreenCapSeconds = 180.0;
    std::vector<std::string> uncappedUnits;
    // The networks that serve ads, one picked per loaded ad.
    std::vector<std::string> networks{"Simulated Network"};

    double RevenueOf(AdFormat format) const { return revenueUsd[static_cast<std::size_t>(format)]; }
};

}  // namespace varn
