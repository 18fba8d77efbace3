/*
 * Checks what the analytics and attribution calls leave behind in two places: the Journal, which
 * notes the calls, and the event store, which holds only accepted events. Both SDKs write to the
 * store of the engine's AnalyticsService, told apart by their sdk name. Logging is immediate,
 * while the dependency check needs a frame and attribution records need a successful
 * initialisation first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/Attribution.h"
#include "packages/analytics/EventAnalytics.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

class AnalyticsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        Log::Clear();
    }
    AnalyticsService& analytics() { return engine.Service<AnalyticsService>(); }
    // Filters by name and SDK; the empty middle field leaves the date open.
    long long Stored(const std::string& sdk, const std::string& name) {
        return analytics().Store().Count({name, std::nullopt, sdk});
    }

    Engine engine;
};

struct NameCase {
    std::string name;
    bool kept;
};

TEST_F(AnalyticsSdkTest, EventNamesFollowTheSdkRulesAndEveryCallIsJournaled) {
    // The cases mark the limits: 40 characters pass and 41 do not, and an empty name, a leading
    // digit, a space or a semicolon is refused.
    const NameCase cases[] = {
        {"GamePlayStart_", true},      {"RewardCar_2", true}, {std::string(40, 'a'), true},
        {std::string(41, 'a'), false}, {"", false},           {"2fast", false},
        {"open shop", false},          {"semi;colon", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventAnalytics::LogEvent(c.name);
        EXPECT_EQ(Stored("analytics", c.name), c.kept ? 1 : 0);
        EXPECT_EQ(analytics().LoggedCount(c.name), c.kept ? 1 : 0);
        // Journaled even when refused; for the empty name the entry is just the prefix and its
        // space.
        EXPECT_EQ(Journal::Last("analytics.event"), "analytics.event " + c.name);
    }
}

TEST_F(AnalyticsSdkTest, ParametersKeepTheirOrderAndTheirValuesExactly) {
    EventAnalytics::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                               {"value", 0.1 + 0.2},
                                               {"count", 3LL},
                                               {"currency", std::string("USD")}});
    auto events = analytics().Store().Query({std::string("ad_impression"), std::nullopt, std::nullopt});
    ASSERT_EQ(events.size(), 1u);
    // The ordered type is needed here: the default nlohmann::json sorts its keys and would hide
    // the order in which they were stored.
    auto parameters = nlohmann::ordered_json::parse(events[0].parameters);
    std::vector<std::string> names;
    for (const auto& item : parameters.items()) names.push_back(item.key());
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "value", "count", "currency"}));
    EXPECT_EQ(parameters["value"].get<double>(), 0.1 + 0.2);
    EXPECT_EQ(parameters["count"].get<long long>(), 3);
}

TEST_F(AnalyticsSdkTest, TheDependencyCheckAnswersOnTheNextFrameWithTheDevicesStatus) {
    std::vector<DependencyStatus> answers;
    EventAnalytics::SetSimulatedDependencyStatus(DependencyStatus::UnavailableMissing);
    EventAnalytics::CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
    // The callback must not run inside the call itself; it arrives with the next engine step. A
    // default instance exists only after a check has answered Available.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(EventAnalytics::DefaultInstance());
    engine.Step(1.0f / 60);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
    EventAnalytics::SetSimulatedDependencyStatus(DependencyStatus::Available);
    EventAnalytics::CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
    engine.Step(1.0f / 60);
    EXPECT_EQ(answers.back(), DependencyStatus::Available);
    EXPECT_TRUE(EventAnalytics::DefaultInstance());
}

TEST_F(AnalyticsSdkTest, CollectionSwitchedOffDropsEvents) {
    EventAnalytics::SetAnalyticsCollectionEnabled(false);
    EventAnalytics::LogEvent("Pause_");
    EXPECT_EQ(Stored("analytics", "Pause_"), 0);
    EventAnalytics::SetAnalyticsCollectionEnabled(true);
    EventAnalytics::LogEvent("Pause_");
    // One and not two: the event logged while collection was off was dropped, not kept for later.
    EXPECT_EQ(Stored("analytics", "Pause_"), 1);
}

TEST_F(AnalyticsSdkTest, AttributionRecordsWaitForInitialisationAndTheKeyStaysSecret) {
    AttributionImpression impression;
    impression.adType = 3;
    impression.ecpm = 0.0125;
    Attribution::TrackAdImpression(impression);
    // The journal has the impression at once, while the store receives it only when initialisation
    // succeeds.
    EXPECT_EQ(Stored("attribution", "ad_impression"), 0);
    EXPECT_EQ(Journal::Count("attribution.impression 3"), 1u);

    // Sixteen characters, like the valid key below, so it is refused for its characters and not
    // for its length.
    const std::string badKey = "not-hex-secret!!";
    Attribution::Initialize({badKey, false, true, false});
    EXPECT_FALSE(Attribution::IsInitialized());
    EXPECT_FALSE(Log::Contains(badKey));

    const std::string key = "0123456789abcdef";
    Attribution::Initialize({key, false, true, true});
    EXPECT_TRUE(Attribution::IsInitialized());
    EXPECT_TRUE(Attribution::IsGdprArea());
    EXPECT_EQ(Stored("attribution", "ad_impression"), 1) << "the waiting record is written at initialisation";
    Attribution::TrackEvent("panel_interaction", {{"panel_name", "Shop"}, {"action", "opened"}});
    EXPECT_EQ(Stored("attribution", "panel_interaction"), 1);
    for (const std::string& entry : Journal::Entries()) EXPECT_EQ(entry.find(key), std::string::npos) << entry;
    EXPECT_FALSE(Log::Contains(key));
    // The refused attempt is counted as well as the successful one.
    EXPECT_EQ(Journal::Count("attribution.init"), 2u);
    EXPECT_EQ(Journal::Count("attribution.event panel_interaction"), 1u);
}

}  // namespace
}  // namespace varn::test
