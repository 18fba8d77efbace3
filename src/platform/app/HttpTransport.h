#pragma once

#include <atomic>
#include <cstddef>

#include "platform/app/WebResponse.h"
#include "platform/app/WebUrl.h"

namespace varn {

// The HTTP client under web requests (cpp-httplib). Blocking: call it from a worker
// thread, or from tools that may wait.
//
// The timeout is a deadline for the whole request, from connecting to the last byte: a server
// that sends nothing, or one byte at a time, is cut off when it passes. An answer body longer
// than maxBodyBytes is cut off too (an error, never a partial success). Setting `cancel` from
// another thread ends the request within a few milliseconds. The headers are bounded too (below).
class HttpTransport {
public:
    static constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
    // The response headers are bounded like the body: at most this many bytes (status line
    // included) and this many lines, else the request fails. The bytes read from the connection
    // are counted every millisecond while the headers come in, so a header line without end is
    // cut off soon after this, not after the whole deadline.
    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr std::size_t kMaxHeaderCount = 100;

    static bool SupportsHttps();
    static WebResponse Get(const WebUrl& url, const std::string& address, float timeoutSeconds,
                           std::size_t maxBodyBytes = kDefaultMaxBodyBytes, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace varn
