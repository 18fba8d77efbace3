#pragma once

#include <string>

namespace varn {

// One row of the local event store.
struct StoredEvent {
    long long id = 0;
    // UTC, "YYYY-MM-DDTHH:MM:SS.mmmZ".
    std::string loggedAt;
    // "analytics" (the event analytics SDK) or "attribution".
    std::string sdk;
    std::string name;
    // A JSON object of the parameters, in the order they were given.
    std::string parameters = "{}";
};

}  // namespace varn
