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
//   anything else 404.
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
};

}  // namespace varn::test
