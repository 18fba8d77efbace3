/*
 * Checks the naming and length rules of the analytics handlers, the progress figures shown to the
 * player, and how the events command reads its time option. The event handler is tested on a
 * running engine, because it drops events until its dependency check has answered, which takes two
 * steps. What it did is read back from the analytics service's counters, the journal and the log.
 * The remaining tests call static functions with tables of inputs and need no engine, apart from
 * the one for the handler that logs at once.
 */
#include <gtest/gtest.h>

#include "app/EventsCommand.h"
#include "packages/analytics/AnalyticsService.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/AdsConsentFirstController.h"
#include "services/FirebaseEventHandler.h"
#include "services/FirebaseHandler.h"
#include "services/InterstitialMatching.h"

namespace varn::test {
namespace {

class FirebaseEventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Journal::Clear();
        handler = &engine.CreateObject("Analytics").AddComponent<FirebaseEventHandler>();
    }
    int Logged(const std::string& name) { return engine.Service<AnalyticsService>().LoggedCount(name); }

    Engine engine;
    FirebaseEventHandler* handler = nullptr;
};

TEST_F(FirebaseEventHandlerTest, NothingIsLoggedBeforeTheDependencyCheckComesBack) {
    // Too early an event is lost, not queued: neither the event nor its diagnostic line appears.
    handler->Analytics_DesignEvent("early");
    EXPECT_EQ(Logged("FB_early"), 0);
    EXPECT_FALSE(Log::Contains("Analytics Design Event"));
    engine.Step(1.0f / 60);  // first run: the check is asked
    engine.Step(1.0f / 60);  // its answer
    EXPECT_TRUE(handler->firebaseInitialized);
    handler->Analytics_DesignEvent("later");
    EXPECT_EQ(Logged("FB_later"), 1);
}

struct DesignCase {
    std::string event;
    const char* logged;  // null: nothing logged
    std::string line;
};

TEST_F(FirebaseEventHandlerTest, DesignEventsArePrefixedAndCutAt37Characters) {
    // Two steps let the dependency check be asked and answered, as nothing is logged before that.
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    const DesignCase cases[] = {
        {"open shop", "FB_open_shop", "Analytics Design Event : open_shop"},
        {std::string(37, 'a'), nullptr, "Analytics Design Event : " + std::string(37, 'a')},
        {std::string(38, 'b'), nullptr, "Analytics Design Event : " + std::string(38, 'b')},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(c.event);
        Log::Clear();
        handler->Analytics_DesignEvent(c.event);
        EXPECT_TRUE(Log::Contains(c.line));
    }
    EXPECT_EQ(Logged("FB_open_shop"), 1);
    // The limit is 40 characters with the prefix. "FB_" and 37 characters make 40 and are logged.
    // With 38 they make 41, and the event is dropped whole, not shortened, though its diagnostic
    // line is still written.
    EXPECT_EQ(Logged("FB_" + std::string(37, 'a')), 1);
    EXPECT_EQ(Journal::Count("analytics.event FB_" + std::string(38, 'b')), 0u);
}

TEST_F(FirebaseEventHandlerTest, ProgressionEventsAreNamedByWorldLevelAndStage) {
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    handler->Analytics_ProgressionEvent_Complete("Forest", 3);
    handler->Analytics_ProgressionEvent_Start("Desert", 12);
    handler->Analytics_ProgressionEvent_Failed("Snow", 1);
    EXPECT_EQ(Logged("FB_ForestLevel_3_Complete"), 1);
    // The diagnostic line has an underscore between world and level that the event name lacks, so
    // the two texts are checked separately.
    EXPECT_TRUE(Log::Contains("FB_Forest_Level_3_Complete"));
    EXPECT_EQ(Logged("FB_DesertLevel_12_Start"), 1);
    EXPECT_EQ(Logged("FB_SnowLevel_1_Failed"), 1);
    // "FB_" + 22 + "Level_" + "7" + "_Complete": 41 characters.
    const std::string world(22, 'w');
    handler->Analytics_ProgressionEvent_Complete(world, 7);
    EXPECT_EQ(Journal::Count("analytics.event FB_" + world), 0u);
    // One character less in the world name gives 3 + 21 + 6 + 1 + 9 = 40, which just fits.
    handler->Analytics_ProgressionEvent_Complete(std::string(21, 'w'), 7);
    EXPECT_EQ(Logged("FB_" + std::string(21, 'w') + "Level_7_Complete"), 1);
}

TEST(FirebaseHandlerTest, LogsAtOnceAndWritesItsDiagnosticLine) {
    Engine engine;
    Log::Clear();
    FirebaseHandler& handler = engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
    EXPECT_EQ(FirebaseHandler::instance.Get(), &handler);
    // No engine step comes before this call: the handler is the instance as soon as it is added,
    // and it logs without waiting for a check.
    handler.LogEvent("Pause_");
    EXPECT_EQ(engine.Service<AnalyticsService>().LoggedCount("Pause_"), 1);
    EXPECT_TRUE(Log::Contains("fb_Pause_"));
}

struct PercentCase {
    float elapsed;
    int percent;
};

TEST(SplashTest, ThePercentageRoundsHalvesToTheEvenNeighbour) {
    // Of 8 s, 1 s is 12.5 and becomes 12, 3 s is 37.5 and becomes 38, and 5 s is 62.5 and becomes
    // 62. Time past the end stays at 100.
    const PercentCase cases[] = {{0.0f, 0}, {1.0f, 12}, {3.0f, 38}, {4.0f, 50}, {5.0f, 62}, {8.0f, 100}, {9.0f, 100}};
    for (const PercentCase& c : cases) {
        EXPECT_EQ(AdsConsentFirstController::Percentage(c.elapsed, 8.0f), c.percent) << c.elapsed;
    }
}

TEST(InterstitialPanelTest, ThePercentTextHasNoDecimals) {
    EXPECT_EQ(InterstitialMatching::PercentText(0.0f), "<size=150>0%</size>");
    EXPECT_EQ(InterstitialMatching::PercentText(0.374f), "<size=150>37%</size>");
    // Rounds to the nearest whole number, so 99.5 already reads as 100 while 37.4 reads as 37.
    EXPECT_EQ(InterstitialMatching::PercentText(0.995f), "<size=150>100%</size>");
    EXPECT_EQ(InterstitialMatching::PercentText(1.0f), "<size=150>100%</size>");
}

TEST(EventsCommandTest, SinceTakesUtcTimesAndTimesAgo) {
    // A fixed time of day makes the relative cases exact: 90 s before 08:00:00 is 07:58:30. Text
    // that is not understood gives an empty result, and so do dates that do not exist: 29 February
    // is refused for 2026 but accepted for 2028, a leap year.
    const std::string now = "2026-12-23T08:00:00.000Z";
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-01", "2026-12-01T00:00:00.000Z"},
        {"2026-12-01T07:30", "2026-12-01T07:30:00.000Z"},
        {"2026-12-01T07:30:15Z", "2026-12-01T07:30:15.000Z"},
        {"90s", "2026-12-23T07:58:30.000Z"},
        {"2h", "2026-12-23T06:00:00.000Z"},
        {"1d", "2026-12-22T08:00:00.000Z"},
        {"yesterday", ""},
        {"2026-12-01 07:30", ""},
        {"5w", ""},
        {"2026-13-45", ""},
        {"2026-02-29", ""},
        {"2028-02-29", "2028-02-29T00:00:00.000Z"},
        {"2026-12-01T24:00", ""},
        {"2026-12-01T07:60", ""},
        {"2026-12-01T07:30:61Z", ""},
        {"2026-00-10", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(EventsCommand::SinceToStoreTime(text, now), expected) << text;
}

}  // namespace
}  // namespace varn::test
