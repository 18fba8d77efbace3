#include "platform/app/HttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/app/SocketBytes.h"

namespace varn {
namespace {

using Clock = std::chrono::steady_clock;

// Longer timeouts are cut to an hour, which keeps them in range as microseconds.
constexpr float kLongestTimeoutSeconds = 3600.0f;
// How often the watchdog looks at the cancel flag, and repeats a stop that came too early.
constexpr auto kWatchInterval = std::chrono::milliseconds(10);
// While the headers come in it looks more often: the client library keeps a header line however
// long it grows, so the bytes received so far are what bounds them.
constexpr auto kHeaderWatchInterval = std::chrono::milliseconds(1);

// Errors without wording of their own fall back to the library's name for them.
std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "could not connect";
        case httplib::Error::ConnectionTimeout:
            return "timed out while connecting";
        case httplib::Error::Read:
            return "no complete answer in time";
        case httplib::Error::Write:
            return "could not send the request";
        case httplib::Error::SSLConnection:
            return "the secure connection failed";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate was not accepted";
        default:
            return httplib::to_string(error);
    }
}

// Without TLS support an https URL would get a plain client here, so Get turns it away first.
std::unique_ptr<httplib::ClientImpl> MakeClient(const WebUrl& url) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (url.scheme == "https") return std::make_unique<httplib::SSLClient>(url.host, url.port);
#endif
    return std::make_unique<httplib::ClientImpl>(url.host, url.port);
}

// The server's reason phrase goes into messages that are logged: printable characters only, cut.
std::string PrintableReason(const std::string& reason) {
    constexpr std::size_t kLongest = 80;
    std::string shown;
    for (const char c : reason.substr(0, kLongest)) shown += (c >= ' ' && c < 0x7f) ? c : '?';
    return shown;
}

// %g drops trailing zeros: 2.5 gives "2.5" and 10 gives "10".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

// Stops the client when the deadline passes or the caller cancels. The client's own timeouts
// restart with every byte; this bounds the whole request. A stop before the connection exists
// does nothing, so it is repeated until the request is over.
class Watchdog {
public:
    enum class Verdict { None, Expired, Cancelled, HeadersTooLarge };

    // `socket` and `headersDone` are set by the request as it goes; until the headers are done,
    // more than `maxHeaderBytes` received ends the request.
    Watchdog(httplib::ClientImpl& client, Clock::time_point deadline, const std::atomic<bool>* cancel,
             const std::atomic<int>& socket, const std::atomic<bool>& headersDone, long long maxHeaderBytes)
        : client_(client),
          deadline_(deadline),
          cancel_(cancel),
          socket_(socket),
          headersDone_(headersDone),
          maxHeaderBytes_(maxHeaderBytes),
          thread_([this] { Watch(); }) {}
    ~Watchdog() { Finish(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // May run twice, from Get and again from the destructor; the joinable test makes the second
    // call harmless.
    void Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex so that the watcher cannot miss it between testing the flag and
            // going to sleep.
            finished_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // Read without the mutex, so call it after Finish has joined the thread.
    Verdict Result() const { return verdict_; }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!finished_) {
            if (verdict_ == Verdict::None) {
                if (cancel_ != nullptr && cancel_->load()) {
                    verdict_ = Verdict::Cancelled;
                } else if (Clock::now() >= deadline_) {
                    verdict_ = Verdict::Expired;
                } else if (!headersDone_.load() && SocketBytesRead(socket_.load()) > maxHeaderBytes_) {
                    verdict_ = Verdict::HeadersTooLarge;
                }
            }
            if (verdict_ != Verdict::None) {
                lock.unlock();
                client_.stop();
                lock.lock();
            }
            const auto interval = headersDone_.load() ? kWatchInterval : kHeaderWatchInterval;
            wake_.wait_until(lock, std::min(deadline_, Clock::now() + interval), [this] { return finished_; });
        }
    }

    httplib::ClientImpl& client_;
    Clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
    const std::atomic<int>& socket_;
    const std::atomic<bool>& headersDone_;
    long long maxHeaderBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    Verdict verdict_ = Verdict::None;
    // Declared last because the thread starts in the constructor and uses the members above at
    // once.
    std::thread thread_;
};

}  // namespace

bool HttpTransport::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

WebResponse HttpTransport::Get(const WebUrl& url, const std::string& address, float timeoutSeconds,
                               std::size_t maxBodyBytes, const std::atomic<bool>* cancel) {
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

    std::atomic<int> socket{-1};
    client->set_socket_options([&socket](socket_t opened) { socket = static_cast<int>(opened); });
    std::atomic<bool> headersDone{false};
    bool tooManyHeaders = false;

    std::string body;
    bool tooLarge = false;
    auto announced = [&](const httplib::Response& head) {
        headersDone = true;
        tooManyHeaders = head.headers.size() > kMaxHeaderCount;
        if (tooManyHeaders) return false;
        const auto length = head.get_header_value<std::uint64_t>("Content-Length");
        tooLarge = length > maxBodyBytes;
        return !tooLarge;
    };
    auto receive = [&](const char* data, std::size_t length) {
        if (body.size() + length > maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };
    Watchdog watchdog(*client, Clock::now() + timeout, cancel, socket, headersDone,
                      static_cast<long long>(kMaxHeaderBytes));
    httplib::Result result = client->Get(url.target, announced, receive);
    watchdog.Finish();

    const std::string failed = "web request to " + address + " failed: ";
    // A verdict reached just as a complete answer came in does not spoil it.
    const bool cutOff = watchdog.Result() != Watchdog::Verdict::None && !result;
    if (tooLarge || tooManyHeaders || cutOff || !result) {
        response.result = WebRequestResult::ConnectionError;
        if (tooManyHeaders) {
            response.error =
                failed + "the answer has more than " + std::to_string(kMaxHeaderCount) + " header lines (the limit)";
        } else if (watchdog.Result() == Watchdog::Verdict::HeadersTooLarge) {
            response.error = failed + "the answer's headers are larger than " + std::to_string(kMaxHeaderBytes) +
                             " bytes (the limit)";
        } else if (tooLarge) {
            response.error =
                failed + "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes (the limit)";
        } else if (watchdog.Result() == Watchdog::Verdict::Cancelled) {
            response.error = failed + "cancelled";
        } else if (watchdog.Result() == Watchdog::Verdict::Expired || result.error() == httplib::Error::Read) {
            // The client's own read timeout may see the same silence a moment before the deadline.
            response.error = failed + "no complete answer in time (" + Seconds(seconds) + " s)";
        } else {
            response.error = failed + Describe(result.error());
        }
        return response;
    }
    response.responseCode = result->status;
    response.text = std::move(body);
    if (result->status >= 400) {
        response.result = WebRequestResult::ProtocolError;
        response.error = "web request to " + address + " failed: HTTP " + std::to_string(result->status) +
                         (result->reason.empty() ? "" : " " + PrintableReason(result->reason));
    } else {
        response.result = WebRequestResult::Success;
    }
    return response;
}

}  // namespace varn
