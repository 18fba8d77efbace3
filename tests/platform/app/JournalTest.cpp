/*
 * Checks the journal that records calls leaving the game, both through the real callers
 * (Application and WebRequest) and through Journal::Call directly. An entry is one line of text,
 * the call's name followed by its arguments, and tests compare those lines or count them by a
 * leading part. The journal and its capacity are shared by the whole process, so the fixture
 * clears the one before each test and restores the other afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalWebServer.h"
#include "platform/app/Application.h"
#include "platform/app/Journal.h"
#include "platform/app/WebRequest.h"

namespace varn::test {
namespace {

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        Application::Reset();
    }
    void TearDown() override {
        Application::Reset();
        // The capacity test lowers this to 3; left that way, later tests would lose their older
        // entries.
        Journal::SetCapacity(100000);
    }
};

TEST_F(JournalTest, OutsideCallsAreRecordedInOrderWithTheirArguments) {
    LocalWebServer server;
    Application::OpenURL("x");
    Application::Quit();
    Application::SetTargetFrameRate(60);
    Journal::Call("app.quality", 3);
    WebRequest::GetNow(server.Url("/ok"), 2.0f);
    Application::OpenURL("https://example.org/store?id=7");

    const std::vector<std::string> expected = {
        "app.open_url x",
        "app.quit",
        "app.target_frame_rate 60",
        "app.quality 3",
        "web.get " + server.Url("/ok"),
        "app.open_url https://example.org/store?id=7",
    };
    EXPECT_EQ(Journal::Entries(), expected);
    // The sixth entry is the web.get one, which the app. group leaves out.
    EXPECT_EQ(Journal::Count("app."), 5u);
    EXPECT_EQ(Journal::Count("app.open_url"), 2u);
    EXPECT_EQ(Journal::Count("ads."), 0u);
    EXPECT_EQ(Journal::Last("app.open_url"), "app.open_url https://example.org/store?id=7");
    // No matching entry gives an empty string rather than an error.
    EXPECT_EQ(Journal::Last("nothing"), "");
}

// Records a call named "a" with the arguments and gives back the entry it made.
template <class... Args>
std::string Recorded(const Args&... args) {
    // With no arguments the entry is the bare name, with no trailing space.
    Journal::Call("a", args...);
    return Journal::Last();
}

TEST_F(JournalTest, ArgumentsAreWrittenInTheirShortestExactForm) {
    const std::string name = "Rewarded";
    // Elements of a braced list are evaluated from left to right, so each Recorded call reads back
    // its own entry before the next one is made.
    const std::pair<std::string, const char*> cases[] = {
        {Recorded(), "a"},
        {Recorded(60.0f), "a 60"},
        {Recorded(0.1f), "a 0.1"},
        {Recorded(-2.5), "a -2.5"},
        {Recorded(true, false), "a true false"},
        {Recorded(name, 3, "two words"), "a Rewarded 3 two words"},
        {Recorded(std::string_view("view"), 7u, -1L), "a view 7 -1"},
    };
    for (const auto& [recorded, expected] : cases) EXPECT_EQ(recorded, expected);
}

TEST_F(JournalTest, CapacityKeepsTheNewestEntries) {
    Journal::SetCapacity(3);
    // Five calls against room for three: entries 0 and 1 are dropped and the rest keep their
    // order.
    for (int i = 0; i < 5; ++i) Journal::Call("n", i);
    EXPECT_EQ(Journal::Entries(), (std::vector<std::string>{"n 2", "n 3", "n 4"}));
}

TEST_F(JournalTest, CallsFromManyThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) Journal::Call("thread", t, i);
        });
    }
    // Joining first ensures that all 4 x 500 calls have returned before they are counted.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Journal::Count("thread "), 2000u);
    // The trailing space closes the first argument, so this counts the calls of the thread
    // numbered 3 alone.
    EXPECT_EQ(Journal::Count("thread 3 "), 500u);
}

}  // namespace
}  // namespace varn::test
