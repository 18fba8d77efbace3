/*
 * Checks the process-wide Application calls together with the two records they leave, the Journal
 * of outside calls and the Log of messages. All three are reached through static functions, so
 * state would carry over from one test to the next. The fixture therefore resets Application first
 * and empties both records before a test makes its calls and reads them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Journal.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Journal::Clear();
        Log::Clear();
    }
    // Openers installed by the tests capture locals by reference, so none may be called after the
    // test body has returned.
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, QuitRaisesTheFlagTheRunnerReadsUntilReset) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_EQ(Journal::Count("app.quit"), 2u) << "every call is recorded";
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, OpenUrlGoesToTheInstalledOpener) {
    std::vector<std::string> opened;
    // No opener is installed yet, so this call reaches only the journal: two calls are counted
    // below, but one URL is opened.
    Application::OpenURL("https://before.example/");
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.org/a b");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b"}));
    EXPECT_EQ(Journal::Count("app.open_url"), 2u);
}

TEST_F(ApplicationTest, EmptyUrlIsRecordedAndReported) {
    bool called = false;
    Application::SetUrlOpener([&](const std::string&) { called = true; });
    Application::OpenURL("");
    EXPECT_FALSE(called);
    EXPECT_EQ(Journal::Last(), "app.open_url ");
    EXPECT_TRUE(Log::Contains("Application.OpenURL: the URL is empty"));
}

TEST_F(ApplicationTest, TargetFrameRateKeepsPositiveValuesAndOtherwiseMeansTheDefault) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // Zero is journaled as passed, while the rate read back is -1.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Journal::Entries(), (std::vector<std::string>{"app.target_frame_rate 60", "app.target_frame_rate 0"}));
}

}  // namespace
}  // namespace varn::test
