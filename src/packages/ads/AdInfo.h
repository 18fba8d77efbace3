#pragma once

#include <string>

namespace varn {

// What the ad network says about one ad: who served it, for which unit and format, and what
// the impression earned (US dollars).
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0.0;
};

}  // namespace varn
