#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varn {

// An ad click as the attribution SDK records it.
struct AttributionClick {
    std::string adPlatform;
    int adType = 0;
    std::string adId;
    std::string mediationPlatform;
    std::vector<std::pair<std::string, std::string>> customProperties;
    std::string checkId;
};

}  // namespace varn
