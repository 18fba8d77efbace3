#include "platform/app/HttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace varn {
namespace {

// Longer timeouts are cut to an hour, which keeps them in range as microseconds.
constexpr float kLongestTimeoutSeconds = 3600.0f;

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection: return "could not connect";
        case httplib::Error::ConnectionTimeout: return "timed out while connecting";
        case httplib::Error::Read: return "no complete answer in time";
        case httplib::Error::Write: return "could not send the request";
        case httplib::Error::SSLConnection: return "the secure connection failed";
        case httplib::Error::SSLServerVerification: return "the server's certificate was not accepted";
        default: return httplib::to_string(error);
    }
}

std::unique_ptr<httplib::ClientImpl> MakeClient(const WebUrl& url) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (url.scheme == "https") return std::make_unique<httplib::SSLClient>(url.host, url.port);
#endif
    return std::make_unique<httplib::ClientImpl>(url.host, url.port);
}

}  // namespace

bool HttpTransport::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

WebResponse HttpTransport::Get(const WebUrl& url, const std::string& address, float timeoutSeconds) {
    WebResponse response;
    if (url.scheme == "https" && !SupportsHttps()) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "https is not supported in this build: " + address;
        return response;
    }
    const float seconds = std::clamp(timeoutSeconds, 0.001f, kLongestTimeoutSeconds);
    const auto timeout = std::chrono::microseconds(static_cast<long long>(seconds * 1e6f));
    std::unique_ptr<httplib::ClientImpl> client = MakeClient(url);
    client->set_connection_timeout(timeout);
    client->set_read_timeout(timeout);
    client->set_write_timeout(timeout);
    client->set_keep_alive(false);
    httplib::Result result = client->Get(url.target);
    if (!result) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "web request to " + address + " failed: " + Describe(result.error());
        return response;
    }
    response.responseCode = result->status;
    response.text = std::move(result->body);
    if (result->status >= 400) {
        response.result = WebRequestResult::ProtocolError;
        response.error = "web request to " + address + " failed: HTTP " + std::to_string(result->status) +
                         (result->reason.empty() ? "" : " " + result->reason);
    } else {
        response.result = WebRequestResult::Success;
    }
    return response;
}

}  // namespace varn
