/*
 * Follows a remote configuration from parsing its text to fetching it and falling back when that
 * fails. The parse tests use RemoteAppConfig alone. The service tests feed a fetch from a file, a
 * local HTTP server or simulated answers and check whether the values came from the remote side,
 * the cache or the defaults. A cache file in a folder made for the test outlives each fetch, so a
 * later one can find what an earlier one stored. Completion arrives by callback during engine
 * steps, so the tests must step the engine to see it.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "packages/remoteconfig/RemoteConfig.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;

struct ParseCase {
    std::string text;
    bool ok;
    // Only a part of the expected message, looked up with find.
    const char* error;
};

TEST(RemoteAppConfigTest, TakesOnlyAnObjectOfScalarValues) {
    // The number cases sit on the limits of a signed 64-bit integer: 9223372036854775807 and the
    // lowest value pass, while 18446744073709551615 does not fit. 1e400 is beyond the range of a
    // double, whose largest value is about 1.8e308. The last text holds as many x as the byte
    // limit allows, and the nine characters around them push it over.
    const ParseCase cases[] = {
        {R"({"removeads": true, "someKey": "x", "level": 3, "rate": 0.5})", true, ""},
        {"{}", true, ""},
        {"", false, "not JSON"},
        {"<html>502</html>", false, "not JSON"},
        {"[true]", false, "not a JSON object"},
        {R"({"removeads": {"on": true}})", false, "\"removeads\""},
        {R"({"removeads": null})", false, "\"removeads\""},
        // What a hostile or broken server may answer.
        {R"({"level": 18446744073709551615})", false, "\"level\" is larger than 9223372036854775807"},
        {R"({"level": 9223372036854775807, "low": -9223372036854775808})", true, ""},
        {R"({"rate": 1e400})", false, "number overflow parsing '1e400'"},
        {std::string(100, '[') + std::string(100, ']'), false, "nested deeper than 4 levels (the limit)"},
        {"{\"k\": \"" + std::string(RemoteAppConfig::kMaxAnswerBytes, 'x') + "\"}", false,
         "larger than 1048576 bytes (the limit)"},
    };
    for (const ParseCase& c : cases) {
        // Shortened because the last text is over a megabyte long and would flood a failure
        // report.
        SCOPED_TRACE(c.text.substr(0, 80));
        RemoteAppConfig config;
        // A value from before the parse. An accepted text replaces the whole set, so this key must
        // then be gone, even when the new object is empty.
        config.Set("kept", true);
        std::string error;
        EXPECT_EQ(config.Parse(c.text, error), c.ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(config.HasKey("kept"), !c.ok) << "a rejected text leaves the values as they were";
    }
}

TEST(RemoteAppConfigTest, TypedReadsFallBackToTheCallersDefault) {
    RemoteAppConfig config;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({"on": true, "name": "x", "whole": 7, "real": 2.5})", error));
    EXPECT_TRUE(config.GetBool("on", false));
    EXPECT_FALSE(config.GetBool("absent", false));
    EXPECT_TRUE(config.GetBool("name", true)) << "a string is not a bool";
    EXPECT_EQ(config.GetString("name", "d"), "x");
    // A number is not turned into text: the caller gets "d" and not "7".
    EXPECT_EQ(config.GetString("whole", "d"), "d");
    EXPECT_EQ(config.GetInt("whole", 0), 7);
    // 2.5 must read as 3, which rules out both cutting off the fraction and rounding halves to the
    // even number, as each would give 2.
    EXPECT_EQ(config.GetInt("real", 0), 3);
    EXPECT_DOUBLE_EQ(config.GetDouble("whole", 0.0), 7.0);
    EXPECT_FLOAT_EQ(config.GetFloat("real", 0.0f), 2.5f);
    // A bool does not count as a number either; a conversion would give 1 here.
    EXPECT_EQ(config.GetInt("on", -1), -1);
}

// A remote-configuration endpoint on 127.0.0.1 whose answer the test sets.
class ConfigServer {
public:
    ConfigServer() {
        // The handler runs on the server's threads while the test thread may be calling Answer, so
        // both take the mutex. It captures this, so the object has to stay where it was built.
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding comes before the thread starts, so the port is known once the constructor
        // returns and Url() can use it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 500 times 2 ms, about one second, for the listening thread to come up, so
        // that the first fetch does not run ahead of it.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ConfigServer() {
        // stop() makes listen_after_bind return, and only then can join finish. Destroying the
        // thread while it is still joinable would end the program.
        server_.stop();
        thread_.join();
    }
    // Sets both parts under one lock, so no request sees the new status with the old body.
    void Answer(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    httplib::Server server_;
    std::thread thread_;
    // Guards status_ and body_; port_ is written once, in the constructor.
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    int port_ = 0;
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    // The journal, the log and the online flag are static and outlive a test, so each test begins
    // by resetting them; one test leaves the network offline. The folder name joins the process id
    // and the test name, which keeps test processes running side by side out of each other's
    // files.
    void SetUp() override {
        Journal::Clear();
        Log::Clear();
        Network::SetOnline(true);
        folder = fs::temp_directory_path() / ("varn-remote-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        cache = (folder / "remote-config.json").string();
        source = (folder / "source.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // One fetch, as a new start of the game would make it, through the static calls.
    std::optional<RemoteConfigOrigin> Fetch(const RemoteConfigSettings& settings) {
        // A new engine for each call means a new service, so only the cache file carries anything
        // over from one fetch to the next.
        Engine engine;
        RemoteConfigService& service = engine.Service<RemoteConfigService>();
        service.Configure(settings);
        service.SetCachePath(cache);
        std::optional<RemoteConfigOrigin> origin;
        RemoteConfig::AddFetchCompleted([&](const ConfigResponse& response) {
            origin = response.requestOrigin;
            // Read inside the callback, which shows that the values are already in place when
            // completion is announced. Each completed fetch overwrites the field, so a true after
            // a failed fetch must come from the cache.
            lastRemoveAds = RemoteConfig::AppConfig().GetBool("removeads", false);
        });
        RemoteConfig::FetchConfigs({}, {});
        // Steps until the callback has set the origin. The 1 ms sleep gives a request real time to
        // finish, as simulated time alone would not. If nothing arrives in 3000 rounds, the empty
        // result fails the caller's comparison.
        for (int i = 0; i < 3000 && !origin; ++i) {
            engine.Step(1.0f / 60);
            if (!origin) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return origin;
    }
    RemoteConfigSettings FileSource() const {
        RemoteConfigSettings settings;
        settings.source = RemoteConfigSettings::Source::File;
        settings.file = source;
        return settings;
    }
    void WriteSource(const std::string& text) const { std::ofstream(source, std::ios::trunc) << text; }
    // Gives an empty text when the cache file does not exist.
    std::string CacheText() const {
        std::ifstream in(cache);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    std::string cache;
    std::string source;
    bool lastRemoveAds = false;
};

TEST_F(RemoteConfigServiceTest, AGoodAnswerIsUsedAndCachedABadOneLeavesTheCache) {
    EXPECT_EQ(Fetch(FileSource()), RemoteConfigOrigin::Default) << "no source file and no cache yet";
    EXPECT_FALSE(fs::exists(cache));

    WriteSource(R"({"removeads": true})");
    EXPECT_EQ(Fetch(FileSource()), RemoteConfigOrigin::Remote);
    EXPECT_TRUE(lastRemoveAds);
    const std::string cached = CacheText();
    EXPECT_NE(cached.find("removeads"), std::string::npos);

    // Cut off inside the word false. Fourteen characters come before it, and f, a and l bring the
    // text to column 17, where the log message below places the error.
    WriteSource("{\"removeads\": fal");
    EXPECT_EQ(Fetch(FileSource()), RemoteConfigOrigin::Cached);
    EXPECT_TRUE(lastRemoveAds);
    EXPECT_TRUE(Log::Contains("is rejected (not JSON: line 1, column 17: syntax error"));
    EXPECT_EQ(CacheText(), cached);

    // Now the source is missing instead of broken, and the result must be the same fallback.
    fs::remove(source);
    EXPECT_EQ(Fetch(FileSource()), RemoteConfigOrigin::Cached);
    // Each of the four fetches is journalled, whatever its outcome.
    EXPECT_EQ(Journal::Count("remote.fetch"), 4u);
}

TEST_F(RemoteConfigServiceTest, AnEndlessOrHugeSourceIsReadOnlyUpToTheLimit) {
    RemoteConfigSettings endless = FileSource();
    // A device that never reports an end, so the reader has to stop by its own limit and not by
    // the file's.
    endless.file = "/dev/zero";
    EXPECT_EQ(Fetch(endless), RemoteConfigOrigin::Default);
    EXPECT_TRUE(
        Log::Contains("cannot reach '/dev/zero' (the file cannot be read: larger than 1048576 bytes (the limit))"));

    ConfigServer server;
    RemoteConfigSettings settings;
    settings.source = RemoteConfigSettings::Source::Http;
    settings.endpoint = server.Url();
    settings.timeoutSeconds = 5.0;
    // Four times the limit, this time through HTTP.
    server.Answer(200, "{\"k\": \"" + std::string(4 * 1024 * 1024, 'x') + "\"}");
    EXPECT_EQ(Fetch(settings), RemoteConfigOrigin::Default);
    EXPECT_TRUE(Log::Contains("the answer is larger than 1048576 bytes (the limit)"));
    EXPECT_FALSE(fs::exists(cache)) << "nothing of it is cached";
}

TEST_F(RemoteConfigServiceTest, ADamagedCacheGivesTheDefaults) {
    // The source file is missing as well, so neither place has usable values and only the defaults
    // remain.
    std::ofstream(cache) << "{ torn";
    EXPECT_EQ(Fetch(FileSource()), RemoteConfigOrigin::Default);
    EXPECT_FALSE(lastRemoveAds);
    EXPECT_TRUE(Log::Contains("is damaged"));
}

TEST_F(RemoteConfigServiceTest, AnHttpEndpointAnswersThroughWebRequests) {
    ConfigServer server;
    RemoteConfigSettings settings;
    settings.source = RemoteConfigSettings::Source::Http;
    settings.endpoint = server.Url();
    settings.timeoutSeconds = 2.0;

    // The good answer must come first: it fills the cache that the three failures after it fall
    // back to.
    server.Answer(200, R"({"removeads": true, "someKey": "served"})");
    EXPECT_EQ(Fetch(settings), RemoteConfigOrigin::Remote);
    EXPECT_TRUE(lastRemoveAds);

    server.Answer(500, "oops");
    EXPECT_EQ(Fetch(settings), RemoteConfigOrigin::Cached);
    EXPECT_TRUE(Log::Contains("answered HTTP 500"));

    server.Answer(200, "[1, 2, 3]");
    EXPECT_EQ(Fetch(settings), RemoteConfigOrigin::Cached);
    EXPECT_TRUE(Log::Contains("is rejected (not a JSON object"));

    // The server is still up and listening, so the fallback here comes from the offline flag
    // alone.
    Network::SetOnline(false);
    EXPECT_EQ(Fetch(settings), RemoteConfigOrigin::Cached);
    EXPECT_TRUE(lastRemoveAds);
}

TEST_F(RemoteConfigServiceTest, AServiceThatIsOffFailsItsInitialisationWithTheReason) {
    Engine engine;
    RemoteConfigService& service = engine.Service<RemoteConfigService>();
    RemoteConfigSettings off;
    off.offReason = "remoteConfig.source is not set";
    service.Configure(off);
    std::optional<std::pair<bool, std::string>> answer;
    RemoteConfig::InitializeOnlineServicesAsync(
        [&](bool ok, const std::string& message) { answer = std::make_pair(ok, message); });
    // The answer must not arrive inside the call itself, but with the next engine step.
    EXPECT_FALSE(answer);
    engine.Step(1.0f / 60);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->first);
    EXPECT_EQ(answer->second, "remoteConfig.source is not set");
}

TEST_F(RemoteConfigServiceTest, AStandInSourceAnswersWhatItIsTold) {
    Engine engine;
    RemoteConfigService& service = engine.Service<RemoteConfigService>();
    service.SetCachePath(cache);
    std::vector<RemoteConfigOrigin> origins;
    service.AddFetchCompleted([&](const ConfigResponse& response) { origins.push_back(response.requestOrigin); });
    // Order matters. Unreachable stands at both ends: at first there is no cache, so it gives the
    // defaults; after Values has stored something, the same answer gives the cached set. Garbage
    // in between must not spoil what was stored.
    const std::pair<RemoteConfigService::SimulatedAnswer, RemoteConfigOrigin> steps[] = {
        {RemoteConfigService::SimulatedAnswer::Unreachable, RemoteConfigOrigin::Default},
        {RemoteConfigService::SimulatedAnswer::Values, RemoteConfigOrigin::Remote},
        {RemoteConfigService::SimulatedAnswer::Garbage, RemoteConfigOrigin::Cached},
        {RemoteConfigService::SimulatedAnswer::Unreachable, RemoteConfigOrigin::Cached},
    };
    service.SimulateValue("removeads", true);
    for (const auto& [answer, expected] : steps) {
        service.SimulateAnswer(answer);
        service.FetchConfigs();
        // A single step is enough for a simulated answer, unlike the waiting loop in Fetch.
        engine.Step(1.0f / 60);
        ASSERT_FALSE(origins.empty());
        EXPECT_EQ(origins.back(), expected);
    }
    EXPECT_TRUE(service.AppConfig().GetBool("removeads", false));
}

}  // namespace
}  // namespace varn::test
