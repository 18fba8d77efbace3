/*
 * Drives the ad wrapper through engine time and judges it by the traces it leaves: journal
 * entries, log lines, stored analytics events and its own public state. SetUp installs an altered
 * copy of the shipped configuration, Start adds the wrapper and runs one frame, and Seconds lets
 * initialisation, loads and retries come due. Tests that change the configuration or the
 * ad-removal key do so before Start. Journal, log, preferences and network state are shared by the
 * whole process, so the fixture resets them for each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "common/Advance.h"
#include "keys/PrefKeys.h"
#include "packages/ads/AdMediationService.h"
#include "packages/analytics/AnalyticsService.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "services/AdsManager.h"

namespace varn::test {
namespace {

// Has to match the interstitial unit in the shipped configuration, because the paid-impression
// test compares it with the unit name that was logged.
const char* const kInterstitial = "0000000000000003";
const char* const kRewardedInterstitial = "0000000000000001";

// The ad wrapper on its own object, started with the shipped configuration and a known
// network: 0.5 s to initialise, 1 s per load, full-screen ads closing by themselves after 3 s.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        Log::Clear();
        Network::SetOnline(true);
        Prefs::Current().DeleteAll();
        // The player consented on an earlier start; these check the wrapper's own pacing, so
        // the network's frequency cap and the game's own pacing are off.
        Prefs::SetInt("AdConsentGiven", 1);
        // Starts from the shipped settings, so whatever is not overridden below, such as the ad
        // unit ids, is what the game really uses.
        nlohmann::json text = ShippedConfig();
        text["ads"]["network"]["fullScreenCapSeconds"] = 0;
        text["ads"]["pacing"]["fullScreenSeconds"] = 0;
        text["ads"]["network"]["initSeconds"] = 0.5;
        text["ads"]["network"]["loadLatencySeconds"] = 1.0;
        text["ads"]["network"]["autoCloseSeconds"] = 3.0;
        // The paid-impression test looks for this exact amount in both of its records.
        text["ads"]["network"]["revenueUsd"]["interstitial"] = 0.0125;
        ServicesConfig::Override(ParseConfig(text));
    }
    void TearDown() override {
        // The override and the network state are static and would carry over into the next test.
        ServicesConfig::Override(std::nullopt);
        Network::SetOnline(true);
    }

    // Returns after a single frame, well before the 0.5 s initialisation ends, so no slot is set
    // up yet. Callers advance time themselves, or change the network first.
    AdsManager& Start() {
        AdsManager& ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        engine.Step(1.0f / 60);
        return ads;
    }
    void Seconds(double seconds) { AdvanceSeconds(engine, seconds); }
    AdMediationService& Sdk() { return engine.Service<AdMediationService>(); }
    // Journal entries of the ad, attribution and application calls, in order.
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const std::string& entry : Journal::Entries()) {
            // A result of 0 from rfind with start 0 means the entry begins with that prefix. Other
            // entries are dropped so that tests can compare the whole list, order included.
            if (entry.rfind("ads.", 0) == 0 || entry.rfind("attribution.init", 0) == 0 || entry.rfind("app.", 0) == 0) {
                calls.push_back(entry);
            }
        }
        return calls;
    }

    Engine engine;
};

TEST_F(AdsManagerTest, RetriesBackOffByPowersOfTwoUpToAMinute) {
    // The delay is two to the power of the attempt, with the exponent held at 6: attempt 5 waits
    // 32 s, attempt 6 waits 64 s, and 7 and 40 still wait 64 s.
    const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : cases) EXPECT_EQ(AdsManager::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST_F(AdsManagerTest, StartsTheSdkThenItsSlotsThenTheAnalyticsTwoSecondsIn) {
    AdsManager& ads = Start();
    EXPECT_EQ(AdsManager::instance.Get(), &ads);
    EXPECT_TRUE(ads.Object().IsPersistent());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"app.target_frame_rate 60", "ads.consent true", "ads.init"}));
    // Passes the 0.5 s initialisation, after which the slots are set up. The last load is the
    // rewarded interstitial's unit, which goes through the same interstitial calls as the ordinary
    // one.
    Seconds(0.6);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "app.target_frame_rate 60", "ads.consent true", "ads.init", "ads.load appopen 0000000000000002",
                  "ads.create banner 0000000000000005 TopCenter", "ads.create mrec 000000000000000a BottomLeft",
                  "ads.load interstitial 0000000000000003", "ads.load interstitial 0000000000000001"}));
    // Brings the time to about 1.9 s, just short of the two-second mark; the 0.2 s step further
    // down crosses it.
    Seconds(1.3);
    EXPECT_EQ(Journal::Count("attribution.init"), 0u);
    EXPECT_EQ(ads.dependencyStatus, DependencyStatus::UnavailableOther);
    Seconds(0.2);
    EXPECT_EQ(Journal::Count("attribution.init"), 1u);
    EXPECT_EQ(ads.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(Journal::Count("ads.create banner 0000000000000008"), 0u);
    // The second banner is not there yet at about 2.1 s but must have been created by about 2.6 s.
    Seconds(0.5);
    EXPECT_EQ(Journal::Count("ads.create banner 0000000000000008 TopCenter"), 1u);
}

// A player outside the consent area is the normal case: its line was logged as an error on every
// normal start. It is information now, and a warning only when the geography is unknown.
TEST_F(AdsManagerTest, TheConsentGeographyLineIsLoggedAtItsLevel) {
    struct Case {
        ConsentFlowUserGeography geography;
        LogLevel level;
    };
    const Case cases[] = {{ConsentFlowUserGeography::Other, LogLevel::Info},
                          {ConsentFlowUserGeography::Unknown, LogLevel::Warning}};
    for (const Case& c : cases) {
        // An engine for each case, gone at the end of the pass, so the new wrapper does not meet
        // an earlier one and remove itself.
        Engine own;
        Log::Clear();
        // Set before the wrapper is added, so that it is in place when the consent result is read.
        own.Service<AdMediationService>().SetGeography(c.geography);
        own.CreateObject("AdsManager").AddComponent<AdsManager>();
        AdvanceSeconds(own, 2.5);
        int found = 0;
        for (const LogLine& line : Log::Lines()) {
            if (line.text.find("This is not an EU User  ---- ") == std::string::npos) continue;
            ++found;
            EXPECT_EQ(line.level, c.level) << line.text;
        }
        // Without this count, a line that was never logged would pass, since the level check above
        // would not run at all.
        EXPECT_EQ(found, 1) << static_cast<int>(c.geography);
    }
}

TEST_F(AdsManagerTest, ASecondWrapperRemovesItself) {
    AdsManager& first = Start();
    SceneObject& second = engine.CreateObject("AdsManager2");
    second.AddComponent<AdsManager>();
    Seconds(1.0);
    // The whole object is gone, not just its component, and the single init below shows that the
    // second wrapper never started the SDK.
    EXPECT_EQ(engine.Find("AdsManager2"), nullptr);
    EXPECT_EQ(AdsManager::instance.Get(), &first);
    EXPECT_EQ(Journal::Count("ads.init"), 1u);
}

TEST_F(AdsManagerTest, OfflineWhenTheSdkIsReadyNoSlotIsSetUpAndTheFirstShowOnlyLoads) {
    AdsManager& ads = Start();
    // Goes offline after the first frame but before the 0.5 s are over, so the SDK becomes ready
    // without a network.
    Network::SetOnline(false);
    Seconds(3.0);
    EXPECT_EQ(Journal::Count("ads.load"), 0u);
    EXPECT_EQ(Journal::Count("ads.create"), 0u);
    ads.ShowInterstitial();
    EXPECT_EQ(Journal::Count("ads.load"), 0u) << "offline, a show does nothing";
    Network::SetOnline(true);
    ads.ShowInterstitial();
    EXPECT_EQ(Journal::Count("ads.load interstitial 0000000000000003"), 1u);
    Seconds(1.5);
    EXPECT_TRUE(ads.IsInterstitialAdReady());
    // The show that started the load is not remembered: the ad is ready now, but it waits for
    // another call.
    EXPECT_EQ(Journal::Count("ads.show"), 0u);
}

// A load that succeeds leaves its load-failed listener waiting; without replacing it, every
// later failure would count once for each successful load before it.
TEST_F(AdsManagerTest, OneFailureCountsOnceHoweverManyLoadsSucceededBefore) {
    AdsManager& ads = Start();
    Seconds(2.0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ads.IsInterstitialAdReady()) << i;
        ads.ShowInterstitial();
        Seconds(0.1);
        ASSERT_TRUE(Sdk().CloseShownAd());
        // Longer than the 1 s load latency, so the next ad is ready when the loop comes round.
        Seconds(2.2);
    }
    EXPECT_EQ(ads.interstitialRetryAttempt, 0);
    // The ad already loaded can still be shown; it is the load following its close that finds no
    // fill.
    Sdk().SetFillRate(0.0);
    ads.ShowInterstitial();
    Seconds(0.1);
    Sdk().CloseShownAd();
    // Room for exactly one failure: the load fails after about 1 s, and the first retry waits
    // another 2 s.
    Seconds(2.2);
    EXPECT_EQ(ads.interstitialRetryAttempt, 1);
}

TEST_F(AdsManagerTest, TheRewardIsPaidOnceOnTheRewardedAdsOwnClose) {
    AdsManager& ads = Start();
    Seconds(2.0);
    Sdk().CloseShownAd();  // the app-open ad of the cold start
    Seconds(1.5);
    int rewards = 0;
    // The show is requested but never displayed, so its callback must not run, neither now nor
    // when the next ordinary ad closes.
    Sdk().FailNextDisplay();
    ads.ShowRewardedInterstitial([&] { ++rewards; });
    Seconds(2.0);
    EXPECT_EQ(Journal::Count("ads.show interstitial 0000000000000001"), 1u);
    // An ordinary interstitial closing on the shared channel pays nothing.
    ads.ShowInterstitial();
    Seconds(0.1);
    ASSERT_TRUE(Sdk().CloseShownAd());
    Seconds(0.1);
    EXPECT_EQ(rewards, 0);
    ASSERT_TRUE(ads.IsRewardedInterstitialAdReady());
    ads.ShowRewardedInterstitial([&] { ++rewards; });
    Seconds(0.1);
    // Stops the game as if paused under the ad; closing it has to set the pace back to 1.
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Sdk().CloseShownAd());
    Seconds(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The callback is dropped once paid, so a later close finds nothing to pay; the 5 s below
    // would reveal a second payment.
    EXPECT_EQ(AdsManager::NotifyReward, nullptr);
    Seconds(5.0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, APaidImpressionReachesBothSdksWithItsRevenueUnchanged) {
    AdsManager& ads = Start();
    Seconds(2.1);
    Sdk().CloseShownAd();
    Seconds(0.1);
    ads.ShowInterstitial();
    Seconds(0.1);
    EventStore& store = engine.Service<AnalyticsService>().Store();
    // Both SDKs record the same event name, and the last field of the query tells their records
    // apart.
    std::vector<StoredEvent> impressions = store.Query({std::string("ad_impression"), std::nullopt, "analytics"});
    ASSERT_FALSE(impressions.empty());
    // The last record is read, because an ad shown earlier may have left an impression of its own.
    auto logged = nlohmann::ordered_json::parse(impressions.back().parameters);
    // Comparing the dumped text of ordered JSON also fixes the order of the keys and rejects any
    // extra one.
    EXPECT_EQ(logged.dump(), nlohmann::ordered_json({{"ad_platform", "AppLovin"},
                                                     {"ad_source", "Simulated Network"},
                                                     {"ad_unit_name", kInterstitial},
                                                     {"ad_format", "interstitial"},
                                                     {"value", 0.0125},
                                                     {"currency", "USD"}})
                                 .dump());
    auto attributed = store.Query({std::string("ad_impression"), std::nullopt, "attribution"});
    ASSERT_FALSE(attributed.empty());
    auto record = nlohmann::ordered_json::parse(attributed.back().parameters);
    EXPECT_EQ(record["ecpm"].get<double>(), 0.0125);
    EXPECT_EQ(record["ad_type"].get<int>(), AdsManager::kInterstitialCode);
    EXPECT_EQ(record["mediation_platform"], "Max");
    EXPECT_EQ(record["currency_type"], "USD");
}

TEST_F(AdsManagerTest, WithAdsDisabledOnlyHidingAndNoRewardsHappen) {
    // Written before Start, so the wrapper finds ads removed from its very first frame.
    keys::Write(keys::RemoveAds, 1);
    AdsManager& ads = Start();
    Seconds(3.0);
    EXPECT_EQ(Journal::Count("ads.load"), 0u);
    EXPECT_EQ(Journal::Count("ads.create"), 0u);
    ads.ShowInterstitial();
    ads.ShowSmallBanner();
    ads.LoadAppOpen();
    int rewards = 0;
    ads.ShowRewardedInterstitial([&] { ++rewards; });
    Seconds(3.0);
    EXPECT_EQ(Journal::Count("ads.show"), 0u);
    EXPECT_EQ(Journal::Count("ads.load"), 0u);
    EXPECT_EQ(rewards, 0);
    // Hiding still reaches the SDK with ads removed, although no banner was ever created here.
    ads.HideSmallBanner();
    EXPECT_EQ(Journal::Count("ads.hide banner 0000000000000005"), 1u);
}

TEST_F(AdsManagerTest, AMalformedConfigurationLeavesTheWrapperInertButAlive) {
    nlohmann::json text = ShippedConfig();
    // One bad unit id is enough to turn the whole ad service off, not just the interstitial slot.
    text["ads"]["adUnits"]["interstitial"] = "nope";
    ServicesConfig::Override(ParseConfig(text));
    AdsManager& ads = Start();
    Seconds(3.0);
    EXPECT_FALSE(ads.IsServiceOn());
    EXPECT_EQ(AdsManager::instance.Get(), &ads);
    // With the service off these calls must return without reaching the SDK. That includes hiding,
    // which does go through when ads are merely removed.
    ads.ShowInterstitial();
    ads.ShowAppOpen();
    ads.HideSmallBanner();
    EXPECT_EQ(Journal::Count("ads."), 0u);
    EXPECT_EQ(Journal::Count("attribution.init"), 1u) << "the attribution SDK has its own key";
}

}  // namespace
}  // namespace varn::test
