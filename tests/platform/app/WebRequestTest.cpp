/*
 * Checks web requests against real sockets on the loopback address: answers, timeouts, size
 * limits, refused addresses, offline mode and shutdown. WebRequest::Get hands its result back at
 * the start of an engine frame, so those tests step the engine until the request is done, while
 * WebRequest::GetNow returns the finished response without frames. LocalWebServer supplies
 * well-formed answers and RawServer sends raw text that a proper server would not. Network,
 * Journal and Log keep their state outside the engine, so the fixture resets them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LocalWebServer.h"
#include "platform/app/HttpTransport.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/app/WebRequest.h"
#include "platform/app/WebRequestService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::SetOnline(true);
        // Cleared after SetOnline, because a change of reachability is journaled itself and would
        // leave an entry that tests do not expect.
        Journal::Clear();
        Log::Clear();
    }
    void TearDown() override { Network::SetOnline(true); }

    // Steps frames until the request is done or about five seconds of real time pass.
    bool StepUntilDone(const WebRequest& request) {
        for (int i = 0; i < 5000 && !request.IsDone(); ++i) {
            // Results are handed over at a frame start, so waiting without stepping would never
            // finish.
            engine.Step(1.0f / 60.0f);
            // Gives the request real time to travel, since simulated frames alone pass far too
            // fast.
            if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request.IsDone();
    }

    // Members are destroyed in reverse order: the server goes first and ends its streams, then the
    // engine.
    Engine engine;
    LocalWebServer server;
};

struct AnswerCase {
    const char* path;
    int code;
    WebRequestResult result;
    const char* text;
};

TEST_F(WebRequestTest, LocalServerAnswersReachTheGame) {
    const AnswerCase cases[] = {
        {"/ok", 200, WebRequestResult::Success, "hello"},
        {"/missing", 404, WebRequestResult::ProtocolError, nullptr},
        {"/fail", 500, WebRequestResult::ProtocolError, "broken"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path), 2.0f);
        ASSERT_TRUE(StepUntilDone(*request));
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Result(), c.result);
        if (c.text != nullptr) {
            EXPECT_EQ(request->Text(), c.text);
        }
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->Error(), "");
        } else {
            // The message for an error status carries both the code and the address.
            EXPECT_NE(request->Error().find(std::to_string(c.code)), std::string::npos) << request->Error();
            EXPECT_NE(request->Error().find(server.Url(c.path)), std::string::npos) << request->Error();
        }
    }
}

TEST_F(WebRequestTest, ResultAppearsOnlyAtAFrameStartAndListenersRunOnceOnTheMainThread) {
    auto request = WebRequest::Get(server.Url("/ok"), 2.0f);
    int calls = 0;
    std::thread::id calledOn;
    request->OnCompleted([&](const WebRequest& done) {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(done.ResponseCode(), 200);
    });
    // However long the answer has been back, nothing changes until a frame starts.
    for (int i = 0; i < 2000 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // By now the server has seen the request; a further 100 ms is ample for the answer to come
    // back without a frame having run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(StepUntilDone(*request));
    // One more frame after completion would show a listener being called twice.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    int late = 0;
    request->OnCompleted([&](const WebRequest&) { ++late; });
    EXPECT_EQ(late, 1) << "a listener added after completion runs at once";
}

TEST_F(WebRequestTest, ClosedPortFailsCleanlyAndQuickly) {
    const std::string url = "http://127.0.0.1:" + std::to_string(LocalWebServer::ClosedPort()) + "/ok";
    auto request = WebRequest::Get(url, 1.0f);
    ASSERT_TRUE(StepUntilDone(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    // Zero stands for no HTTP status at all, as the connection was never made.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find(url), std::string::npos) << request->Error();

    const WebResponse now = WebRequest::GetNow(url, 1.0f);
    EXPECT_EQ(now.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(now.responseCode, 0);
    EXPECT_FALSE(now.error.empty());
}

TEST_F(WebRequestTest, SlowServerRunsIntoTheTimeout) {
    // The server sleeps 1.5 s before answering, five times the limit.
    const WebResponse response = WebRequest::GetNow(server.Url("/slow"), 0.3f);
    EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_NE(response.error.find("in time"), std::string::npos) << response.error;
}

// The timeout is one deadline for the whole request: a server that keeps the connection
// busy without finishing is cut off when it passes, not when it pauses.
TEST_F(WebRequestTest, TheTimeoutBoundsTheWholeRequestAndTheBodyIsBounded) {
    struct Case {
        const char* path;
        float timeout;
        std::size_t maxBody;
        const char* error;
    };
    const Case cases[] = {
        {"/drip", 0.3f, WebRequest::kDefaultMaxBodyBytes, "no complete answer in time (0.3 s)"},
        {"/silent", 0.3f, WebRequest::kDefaultMaxBodyBytes, "no complete answer in time (0.3 s)"},
        {"/big", 5.0f, 1024 * 1024, "the answer is larger than 1048576 bytes (the limit)"},
        {"/drip", 5.0f, 4, "the answer is larger than 4 bytes (the limit)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        const WebResponse response = WebRequest::GetNow(server.Url(c.path), c.timeout, c.maxBody);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        EXPECT_TRUE(response.text.empty()) << "a cut-off answer is never half delivered";
        // Three seconds lies below the 5 s timeout of the size cases, so those must end at the
        // limit. The 4-byte case passes it with the fifth drip, after about 0.25 s.
        EXPECT_LT(took, 3.0) << "the deadline did not hold";
    }
    // The same 2 MiB body arrives whole under the default limit, so the failure above came from
    // the limit passed in.
    EXPECT_EQ(WebRequest::GetNow(server.Url("/big"), 5.0f).text.size(), 2u * 1024 * 1024);
}

// A server that answers one request with `head` and then, when `endless`, an endless run of
// 'a's (a header line that never ends when `head` stops inside one).
class RawServer {
public:
    // Binds, listens and reads back the port before the thread starts. A client may connect
    // straight away, even before accept runs, because the listening socket queues it.
    RawServer(std::string head, bool endless) : head_(std::move(head)), endless_(endless) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listener down wakes an accept that is still waiting, so the join returns even
    // if no client came.
    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }
    long long Sent() const { return sent_.load(); }

private:
    void Serve() {
        // Takes a single client; a negative result is how the destructor's shutdown shows up here.
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        // A client that stopped reading ends the sending too.
        const timeval stall{0, 200 * 1000};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
        // Read once and ignored; the answer is the same for whatever was asked.
        char request[4096];
        (void)!::recv(connection, request, sizeof request, 0);
        (void)!::send(connection, head_.data(), head_.size(), MSG_NOSIGNAL);
        // Has no line break, so a header line left open by head_ keeps growing. One chunk is 65536
        // bytes, which together with the head already exceeds the header limit tested below.
        const std::string chunk(64 * 1024, 'a');
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (endless_ && std::chrono::steady_clock::now() < until) {
            const ssize_t written = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (written <= 0) break;
            // A send may take only part of the chunk, so the bytes written are added, not its
            // size.
            sent_ += written;
        }
        ::close(connection);
    }

    std::string head_;
    bool endless_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<long long> sent_{0};
    std::thread thread_;
};

// Response headers had no bound: an endless header line drove the game to more than a gigabyte.
TEST_F(WebRequestTest, ResponseHeadersAreBoundedInSizeAndCount) {
    {
        // The head stops inside the X-Endless line, and the chunks carry it on.
        RawServer endless("HTTP/1.1 200 OK\r\nX-Endless: ", /*endless=*/true);
        const auto start = std::chrono::steady_clock::now();
        const WebResponse response = WebRequest::GetNow(endless.Url(), 5.0f);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
        EXPECT_NE(response.error.find("the answer's headers are larger than 65536 bytes (the limit)"),
                  std::string::npos)
            << response.error;
        EXPECT_LT(took, 2.0) << "cut off at the bound, not at the deadline";
    }
    // 500 short lines come to about 7 KB, well under the size limit, so it is the count that stops
    // this one.
    const WebResponse many = WebRequest::GetNow(server.Url("/manyheaders"), 5.0f);
    EXPECT_EQ(many.result, WebRequestResult::ConnectionError);
    EXPECT_NE(many.error.find("the answer has more than 100 header lines (the limit)"), std::string::npos)
        << many.error;
    EXPECT_TRUE(many.text.empty());
    // 40 lines of about 1 KB pass both limits: fewer than 100 lines, and about 40 KB of the 65536
    // bytes.
    const WebResponse fine = WebRequest::GetNow(server.Url("/someheaders"), 5.0f);
    EXPECT_EQ(fine.result, WebRequestResult::Success) << fine.error;
    EXPECT_EQ(fine.text, "hello");
}

// The reason phrase of an error status is the server's text, and it ends up in logged messages.
TEST_F(WebRequestTest, AnErrorStatusNamesItsReasonInPrintableCharactersOnly) {
    RawServer hostile("HTTP/1.1 503 Busy\x1b[2J\x07 now\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                      /*endless=*/false);
    const WebResponse response = WebRequest::GetNow(hostile.Url(), 5.0f);
    EXPECT_EQ(response.result, WebRequestResult::ProtocolError);
    // The escape and bell characters each become '?'; the printable [2J between them stays.
    EXPECT_NE(response.error.find("HTTP 503 Busy?[2J? now"), std::string::npos) << response.error;
}

// Closing the game never waits for a server: requests in flight are cancelled.
TEST_F(WebRequestTest, ShutdownDoesNotWaitForADrippingOrSilentServer) {
    for (const char* path : {"/drip", "/silent"}) {
        SCOPED_TRACE(path);
        std::chrono::steady_clock::time_point start;
        {
            Engine shortLived;
            // The 60 s timeout and the server's 10 s streams are both far above the 1 s allowed
            // below, so only cancelling can end it in time.
            auto request = WebRequest::Get(server.Url(path), 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the request is under way
            // Taken last in the block, so the time measured is that of the destructors.
            start = std::chrono::steady_clock::now();
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(took, 1.0) << "shutdown waited " << took << " s";
    }
}

TEST_F(WebRequestTest, GetNowAnswersWithoutFrames) {
    const WebResponse response = WebRequest::GetNow(server.Url("/ok"), 2.0f);
    EXPECT_EQ(response.result, WebRequestResult::Success);
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.text, "hello");
}

TEST_F(WebRequestTest, OfflineRequestsFailWithoutTouchingTheNetwork) {
    Network::SetOnline(false);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Network::IsOnline());

    auto request = WebRequest::Get(server.Url("/ok"), 2.0f);
    EXPECT_FALSE(request->IsDone()) << "even a failure is handed back at a frame start";
    ASSERT_TRUE(StepUntilDone(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->Error().find("not reachable"), std::string::npos) << request->Error();
    EXPECT_EQ(WebRequest::GetNow(server.Url("/ok")).result, WebRequestResult::ConnectionError);
    // The server is up and would count any request, so zero shows that none was sent.
    EXPECT_EQ(server.Requests(), 0);

    Network::SetOnline(true);
    auto online = WebRequest::Get(server.Url("/ok"), 2.0f);
    ASSERT_TRUE(StepUntilDone(*online));
    EXPECT_EQ(online->ResponseCode(), 200);
    EXPECT_EQ(server.Requests(), 1);

    // Offline requests are journaled like the others, by Get and GetNow alike; only the
    // reachability entries tell them apart.
    const std::vector<std::string> expected = {
        "network.reachability NotReachable", "web.get " + server.Url("/ok"), "web.get " + server.Url("/ok"),
        "network.reachability ViaLocalArea", "web.get " + server.Url("/ok"),
    };
    EXPECT_EQ(Journal::Entries(), expected);
}

TEST_F(WebRequestTest, ReachabilityChangesAreJournaledOnlyWhenTheyChange) {
    // The second call changes nothing and leaves no entry. SetOnline(true) does, although the
    // carrier already counts as online: it switches to ViaLocalArea.
    Network::SetReachability(NetworkReachability::ViaCarrier);
    Network::SetReachability(NetworkReachability::ViaCarrier);
    EXPECT_TRUE(Network::IsOnline());
    Network::SetOnline(true);
    EXPECT_EQ(Journal::Entries(),
              (std::vector<std::string>{"network.reachability ViaCarrier", "network.reachability ViaLocalArea"}));
}

struct BadUrlCase {
    const char* url;
    // A fragment the error must contain to name the problem.
    const char* mentions;
};

TEST_F(WebRequestTest, BadAddressesFailNamingTheAddressAndTheProblem) {
    const BadUrlCase cases[] = {
        {"", "empty"},
        {"example.org/ok", "no scheme"},
        {"ftp://example.org/", "http or https"},
        {"http:///path", "no host"},
        {"http://exa mple.org/", "blank"},
        {"http://127.0.0.1:99999/", "port"},
        {"http://127.0.0.1:http/", "port"},
        {"http://user@127.0.0.1/", "user names"},
        {"http://ex%ample.org/", "host name"},
    };
    // A line break in an address reaches the log escaped, so it cannot forge a line of its own.
    Log::Clear();
    // Carriage return and line feed come out as the visible text \x0d\x0a.
    const WebResponse forged = WebRequest::GetNow("http://127.0.0.1/a\r\n[info] forged", 1.0f);
    EXPECT_NE(forged.error.find("'http://127.0.0.1/a\\x0d\\x0a[info] forged'"), std::string::npos) << forged.error;
    for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.text.find_first_of("\r\n"), std::string::npos);
    for (const BadUrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Keeps the check below from being met by an earlier case's line.
        Log::Clear();
        const WebResponse response = WebRequest::GetNow(c.url, 1.0f);
        EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
        EXPECT_NE(response.error.find(std::string("'") + c.url + "'"), std::string::npos) << response.error;
        EXPECT_NE(response.error.find(c.mentions), std::string::npos) << response.error;
        EXPECT_TRUE(Log::Contains(response.error));
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebRequestTest, HttpsWithoutTlsSupportSaysSo) {
    // Whether https works depends on the build, so the message is checked only where it does not.
    if (HttpTransport::SupportsHttps()) GTEST_SKIP() << "this build speaks https";
    const WebResponse response = WebRequest::GetNow("https://127.0.0.1/", 1.0f);
    EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(response.error, "https is not supported in this build: https://127.0.0.1/");
}

TEST_F(WebRequestTest, BadTimeoutIsRefused) {
    // NAN is listed because it compares false with everything, so a test such as timeout <= 0
    // alone would let it through.
    for (float timeout : {0.0f, -1.0f, NAN}) {
        const WebResponse response = WebRequest::GetNow(server.Url("/ok"), timeout);
        EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
        EXPECT_NE(response.error.find("timeout"), std::string::npos) << response.error;
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebRequestTest, ManyRequestsAtOnceAllComplete) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Even indexes ask for a known path and odd ones for an unknown one, so mixed-up answers would
    // show as wrong codes.
    for (int i = 0; i < 12; ++i) requests.push_back(WebRequest::Get(server.Url(i % 2 == 0 ? "/ok" : "/nothing"), 2.0f));
    // Frames stepped for one request serve the others too, so later waits may be over at once.
    for (const auto& request : requests) ASSERT_TRUE(StepUntilDone(*request));
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i]->ResponseCode(), i % 2 == 0 ? 200 : 404);
    // Includes the 404s, as the server counts before routing.
    EXPECT_EQ(server.Requests(), 12);
}

TEST_F(WebRequestTest, EngineGoingAwayWithRequestsInFlightDoesNotHang) {
    std::shared_ptr<WebRequest> request;
    {
        Engine shortLived;
        request = WebRequest::Get(server.Url("/slow"), 0.5f);
    }
    EXPECT_FALSE(request->IsDone()) << "nobody is left to hand the result back";
}

TEST(WebRequestWithoutEngineTest, GetWithoutAnEngineFailsAtOnceAndPointsToGetNow) {
    // A plain TEST, because the fixture would bring an engine with it.
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
    auto request = WebRequest::Get("http://127.0.0.1:1/", 1.0f);
    // With no frame to wait for, the failure is there as soon as Get returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->Error().find("GetNow"), std::string::npos);
}

}  // namespace
}  // namespace varn::test
