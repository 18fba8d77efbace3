#pragma once

#include <string>

namespace varn {

// How the attribution SDK is initialised.
struct AttributionConfig {
    std::string appKey;
    bool debugMode = false;
    bool logging = false;
    bool gdprArea = false;
};

}  // namespace varn
