#pragma once

#include <map>
#include <string>

namespace varn {

// The user and application attributes a fetch may send (the game sends them empty).
struct RemoteAttributes {
    std::map<std::string, std::string> values;
};

}  // namespace varn
