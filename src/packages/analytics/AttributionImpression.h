#pragma once

#include <string>

namespace varn {

// A paid ad impression as the attribution SDK records it.
struct AttributionImpression {
    std::string adPlatform;
    std::string mediationPlatform;
    std::string applicationId;
    std::string adId;
    int adType = 0;
    double ecpm = 0.0;
    std::string currencyType;
    bool rendered = false;
};

}  // namespace varn
