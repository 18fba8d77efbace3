#pragma once

#include <optional>
#include <string>

namespace varn {

// Which stored events to list: all of them, or those with an exact name, logged at or after a
// UTC time ("YYYY-MM-DDTHH:MM:SS.mmmZ" or any prefix of it).
struct EventQuery {
    std::optional<std::string> name;
    std::optional<std::string> since;
    std::optional<std::string> sdk;
};

}  // namespace varn
