#pragma once

#include <string>

namespace varn {

// Where the remote configuration comes from.
struct RemoteConfigSettings {
    enum class Source { Off, Http, File };

    Source source = Source::Off;
    // An http:// or https:// address answering a JSON object (Source::Http).
    std::string endpoint;
    // A JSON file holding the same object (Source::File).
    std::string file;
    double timeoutSeconds = 5.0;
    // Why the service is off, for the failed initialisation's message.
    std::string offReason = "no remote configuration source is configured";
};

}  // namespace varn
