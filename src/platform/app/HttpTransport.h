#pragma once

#include "platform/app/WebResponse.h"
#include "platform/app/WebUrl.h"

namespace varn {

// The HTTP client under web requests (cpp-httplib). Blocking: call it from a worker
// thread, or from tools that may wait. Each of connecting, sending and reading is bounded
// by the timeout.
class HttpTransport {
public:
    static bool SupportsHttps();
    static WebResponse Get(const WebUrl& url, const std::string& address, float timeoutSeconds);
};

}  // namespace varn
