#pragma once

#include <string>

namespace varn {

// The reward a rewarded ad grants when watched.
struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

}  // namespace varn
