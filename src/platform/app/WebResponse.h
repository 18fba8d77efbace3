#pragma once

#include <string>

namespace varn {

enum class WebRequestResult {
    InProgress,
    // The server answered with a status below 400.
    Success,
    // No answer: the address was bad, the network unreachable, the server absent or slow.
    ConnectionError,
    // The server answered with an error status (400 and up).
    ProtocolError,
};

const char* WebRequestResultName(WebRequestResult result);

// What a finished web request got back.
struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    // The HTTP status, 0 when there was no answer.
    int responseCode = 0;
    std::string text;
    // Empty on success; otherwise what went wrong, naming the address.
    std::string error;
};

}  // namespace varn
