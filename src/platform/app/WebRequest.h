#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/WebResponse.h"

namespace varn {

// One HTTP GET, polled by the game frame by frame.
//
// Get starts the request on a worker thread and returns at once; the result becomes
// visible on the main thread at the start of a later frame (the web request service's
// BeginFrame), never in the middle of one, and listeners run there. GetNow is the
// blocking form for tools. Every request is journaled as "web.get <url>"; while the
// network is not reachable (Network) requests fail without touching it.
class WebRequest {
public:
    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    static constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
    using Listener = std::function<void(const WebRequest&)>;

    // The timeout bounds the whole request (not each read); a longer answer than maxBodyBytes
    // fails it.
    static std::shared_ptr<WebRequest> Get(std::string_view url, float timeoutSeconds = kDefaultTimeoutSeconds,
                                           std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    static WebResponse GetNow(std::string_view url, float timeoutSeconds = kDefaultTimeoutSeconds,
                              std::size_t maxBodyBytes = kDefaultMaxBodyBytes);

    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool IsDone() const { return response_.result != WebRequestResult::InProgress; }
    WebRequestResult Result() const { return response_.result; }
    int ResponseCode() const { return response_.responseCode; }
    const std::string& Error() const { return response_.error; }
    const std::string& Text() const { return response_.text; }
    const WebResponse& Response() const { return response_; }

    // Runs `listener` once the request is done (at once if it already is), on the main thread.
    void OnCompleted(Listener listener);

    // Called by the web request service on the main thread.
    void Complete(WebResponse response);

private:
    std::string url_;
    WebResponse response_;
    std::vector<Listener> listeners_;
};

}  // namespace varn
