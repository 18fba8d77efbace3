/*
 * Serves canned HTTP answers on a loopback port from a thread of its own. The constructor
 * registers the routes, binds the port and waits for the server to run; the destructor sets
 * closing_, stops the server and joins the thread. Handlers run while the test thread carries on,
 * so the counter and the closing flag they share with it are atomic.
 */
#include "LocalWebServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace varn::test {

LocalWebServer::LocalWebServer() : server_(std::make_unique<httplib::Server>()) {
    // Runs before routing, so paths that end in 404 are counted too; Unhandled passes the request
    // on to the routes.
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++requests_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->Get("/ok",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    server_->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    // Streams that outlast any client timeout but not the server: each step checks closing_.
    auto stream = [this](bool drip) {
        // Captures by value, since the handler is called after the constructor's locals are gone.
        return [this, drip](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this, drip](std::size_t, httplib::DataSink& sink) {
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!closing_ && std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(drip ? 50 : 10));
                    // A failed write means the client has gone, so the drip stops early. The
                    // silent stream writes nothing and ends on closing_ or after the ten seconds.
                    if (drip && !sink.write("x", 1)) return false;
                }
                sink.done();
                return true;
            });
        };
    };
    server_->Get("/drip", stream(true));
    server_->Get("/silent", stream(false));
    server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2 * 1024 * 1024, 'x'), "text/plain");
    });
    server_->Get("/manyheaders", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500; ++i) res.set_header("X-Line-" + std::to_string(i), "v");
        res.set_content("hello", "text/plain");
    });
    server_->Get("/someheaders", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 40; ++i) res.set_header("X-Line-" + std::to_string(i), std::string(1000, 'v'));
        res.set_content("hello", "text/plain");
    });
    // Bound before the thread starts, so port_ is settled before anyone asks for a Url.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Gives up after about a second (500 waits of 2 ms).
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LocalWebServer::~LocalWebServer() {
    // Set before the join, or a streaming handler could hold it up for as long as ten seconds.
    closing_ = true;
    server_->stop();
    thread_.join();
}

std::string LocalWebServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalWebServer::ClosedPort() {
    // A port the system just handed out and took back: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace varn::test
