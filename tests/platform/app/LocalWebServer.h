#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace varn::test {

// An HTTP server on 127.0.0.1 at a free port, answering in its own thread:
//   /ok      200 "hello"
//   /fail    500 "broken"
//   /slow    200 after 1.5 s (for timeouts)
//   /drip    200, then one byte of body every 50 ms for up to 10 s
//   /silent  200 headers, then nothing for up to 10 s
//   /big     200 with a body of 2 MiB
//   /manyheaders  200 with 500 header lines
//   /someheaders  200 with 40 header lines of 1000 bytes (within the bounds)
//   anything else 404.
// The dripping and silent answers end as soon as the server is destroyed.
// It counts the requests it was sent.
class LocalWebServer {
public:
    LocalWebServer();
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    int Requests() const { return requests_.load(); }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> closing_{false};
};

}  // namespace varn::test
