/*
 * Drives the ad mediation service through setup, loading, showing and closing, against a simulated
 * network with known delays. The fixture configures that network, records the interstitial
 * callbacks as strings in one list, and moves time forward with Seconds(); tests then compare the
 * list, the service's state and the Journal. Calls need an order: key, initialisation, load, show,
 * each followed by enough time for its answer. A second fixture builds on the first and adds a
 * frequency cap. The last plain test of the first group runs with no engine at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Advance.h"
#include "packages/ads/AdMediation.h"
#include "packages/ads/AdMediationService.h"
#include "packages/ads/AdPanel.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace varn::test {
namespace {

// As long as the SDK demands: a key that is not 86 characters is refused.
const std::string kKey(86, 'k');
const std::string kUnit = "00000000000000aa";

// An engine whose SDK is set up with a known network: 0.5 s to initialise, 1 s per load,
// ads closing by themselves after 3 s.
class AdMediationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        Log::Clear();
        Network::SetOnline(true);
        Random::InitState(1);
        AdNetworkSettings settings;
        settings.initSeconds = 0.5;
        settings.loadLatencySeconds = 1.0;
        settings.autoCloseSeconds = 3.0;
        // The interstitial's amount is the first, 0.25, which std::to_string turns into the
        // "revenue 0.250000" expected below.
        settings.revenueUsd = {0.25, 0.5, 0.01, 0.02, 0.125};
        ads().Configure(settings);
        // All interstitial callbacks write to the same list, so a comparison with it checks their
        // order as well as their presence. Other formats are not recorded here; tests that need
        // them subscribe themselves.
        events = &ads().Events(AdFormat::Interstitial);
        events->OnAdLoaded.Add([this](const std::string& unit, const AdInfo&) { calls.push_back("loaded " + unit); });
        events->OnAdLoadFailed.Add([this](const std::string&, const AdErrorInfo& error) {
            calls.push_back(std::string("load failed ") + AdErrorCodeName(error.code));
        });
        events->OnAdDisplayed.Add([this](const std::string&, const AdInfo&) { calls.push_back("displayed"); });
        events->OnAdRevenuePaid.Add([this](const std::string&, const AdInfo& info) {
            calls.push_back("revenue " + std::to_string(info.revenue));
        });
        events->OnAdDisplayFailed.Add([this](const std::string&, const AdErrorInfo& error, const AdInfo&) {
            calls.push_back(std::string("display failed ") + AdErrorCodeName(error.code));
        });
        events->OnAdHidden.Add([this](const std::string&, const AdInfo&) { calls.push_back("hidden"); });
    }
    // The online flag is reached through a static call and not through the engine, so it is put
    // back for whichever test runs next.
    void TearDown() override { Network::SetOnline(true); }

    AdMediationService& ads() { return engine.Service<AdMediationService>(); }
    void Seconds(double seconds) { AdvanceSeconds(engine, seconds); }
    // Advances 0.6 s, a little over the configured 0.5 s, so the SDK is ready on return.
    void Initialise() {
        ads().SetSdkKey(kKey);
        ads().InitializeSdk();
        Seconds(0.6);
    }
    // Waits 1.1 s for a load that takes 1 s, then a further 0.05 s so that the callbacks of the
    // show have arrived before the caller looks at the list. The ad has then been up for about
    // 0.05 s, which counts towards its closing time.
    void LoadAndShow() {
        ads().Load(AdFormat::Interstitial, kUnit);
        Seconds(1.1);
        ads().Show(AdFormat::Interstitial, kUnit);
        Seconds(0.05);
    }

    Engine engine;
    AdFormatEvents* events = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AdMediationServiceTest, InitialisesOnRealTimeAfterItsDelayEvenWhenTheGameIsPaused) {
    int initialised = 0;
    ads().OnSdkInitialized().Add([&](const SdkConfiguration& configuration) {
        ++initialised;
        EXPECT_EQ(configuration.consentFlowUserGeography, ConsentFlowUserGeography::Other);
    });
    ads().SetSdkKey(kKey);
    ads().InitializeSdk();
    // With the time scale at 0 scaled game time stands still, so only a delay measured in real
    // time can end. The checks sit on both sides of the 0.5 s delay: 0.45 s is too early, 0.55 s
    // is enough.
    Time::SetTimeScale(0.0f);
    Seconds(0.45);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(ads().IsInitialized());
    Seconds(0.1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads().IsInitialized());
}

TEST_F(AdMediationServiceTest, TheSdkKeyNeverReachesTheLogOrTheJournal) {
    // Twenty characters long, so the length check rejects it. The text is distinctive, which makes
    // the searches through the log and the journal meaningful.
    const std::string shortKey = "secret_but_too_short";
    ads().SetSdkKey(shortKey);
    ads().InitializeSdk();
    Seconds(1.0);
    EXPECT_FALSE(ads().IsInitialized());
    EXPECT_TRUE(Log::Contains("the SDK key is missing or not 86"));
    ads().SetSdkKey(kKey);
    ads().InitializeSdk();
    Seconds(1.0);
    EXPECT_TRUE(ads().IsInitialized());
    for (const std::string& entry : Journal::Entries()) {
        EXPECT_EQ(entry.find(shortKey), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kKey), std::string::npos) << entry;
    }
    EXPECT_FALSE(Log::Contains(shortKey));
    EXPECT_FALSE(Log::Contains(kKey));
    // Both attempts are journaled, the refused one included, so the entry records the call and not
    // its success.
    EXPECT_EQ(Journal::Count("ads.init"), 2u);
}

struct LoadCase {
    const char* name;
    bool online;
    double fill;
    const char* outcome;
    bool ready;
};

TEST_F(AdMediationServiceTest, ALoadAnswersAfterItsLatencyWithWhatTheNetworkSays) {
    // A load before initialisation is not dropped in silence: it is answered through the same
    // failure callback.
    ads().Load(AdFormat::Interstitial, kUnit);
    Seconds(1.05);
    EXPECT_EQ(calls, std::vector<std::string>{"load failed NotInitialized"});
    Initialise();
    const LoadCase cases[] = {
        {"filled", true, 1.0, "loaded 00000000000000aa", true},
        {"no fill", true, 0.0, "load failed NoFill", false},
        {"offline", false, 1.0, "load failed NoNetwork", false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The failing cases need a unit of their own. The first case leaves an ad loaded for
        // kUnit, so IsReady would still be true for it after a later load had failed.
        const std::string unit = c.ready ? kUnit : std::string("00000000000000bb");
        ads().SetFillRate(c.fill);
        Network::SetOnline(c.online);
        ads().Load(AdFormat::Interstitial, unit);
        // Nothing may arrive at 0.95 s; the answer must be there at 1.05 s, around the latency of
        // 1 s. Failures take as long as successes, even when offline.
        Seconds(0.95);
        EXPECT_TRUE(calls.empty());
        Seconds(0.1);
        EXPECT_EQ(calls, std::vector<std::string>{c.outcome});
        EXPECT_EQ(ads().IsReady(AdFormat::Interstitial, unit), c.ready);
        Network::SetOnline(true);
    }
}

TEST_F(AdMediationServiceTest, AShownAdPaysItsRevenueAndClosesByItselfInHeadlessRuns) {
    Initialise();
    LoadAndShow();
    ASSERT_NE(ads().Shown(), nullptr);
    // Showing uses the ad up at once, so the unit is no longer ready while its ad is still on
    // screen.
    EXPECT_FALSE(ads().IsReady(AdFormat::Interstitial, kUnit));
    SceneObject* panel = engine.Find(AdPanel::kObjectName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPersistent());
    // The ad has been up for about 2.85 s here and for 3.15 s after the next step, on either side
    // of the 3 s closing time.
    Seconds(2.8);
    EXPECT_NE(ads().Shown(), nullptr);
    Seconds(0.3);
    EXPECT_EQ(ads().Shown(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 00000000000000aa", "displayed", "revenue 0.250000", "hidden"}));
    EXPECT_EQ(engine.Find(AdPanel::kObjectName), nullptr);
    EXPECT_EQ(Journal::Count("ads.show interstitial 00000000000000aa"), 1u);
}

TEST_F(AdMediationServiceTest, InteractiveRunsKeepTheAdUntilTheCloseButton) {
    ads().SetInteractive(true);
    Initialise();
    LoadAndShow();
    // More than three times the automatic closing time, so an ad that is still up shows that
    // interactive mode switches the timer off.
    Seconds(10.0);
    ASSERT_NE(ads().Shown(), nullptr);
    SceneObject* close = engine.Find(std::string(AdPanel::kObjectName) + "/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<Button>()->TryClick());
    // The ad is gone as soon as the click returns, while the "hidden" callback is checked only
    // after a little time has passed.
    EXPECT_EQ(ads().Shown(), nullptr);
    Seconds(0.05);
    EXPECT_EQ(calls.back(), "hidden");
}

TEST_F(AdMediationServiceTest, ARewardedAdGrantsItsRewardBeforeItCloses) {
    Initialise();
    std::vector<std::string> order;
    AdFormatEvents& rewarded = ads().Events(AdFormat::Rewarded);
    rewarded.OnAdReceivedReward.Add(
        [&](const std::string&, const AdReward&, const AdInfo&) { order.push_back("reward"); });
    rewarded.OnAdHidden.Add([&](const std::string&, const AdInfo&) { order.push_back("hidden"); });
    ads().Load(AdFormat::Rewarded, kUnit);
    Seconds(1.1);
    ads().Show(AdFormat::Rewarded, kUnit);
    Seconds(0.05);
    // The first call closes the ad and the second finds nothing to close, which it reports with
    // false. The reward is due even though the ad was up for only about 0.05 s.
    EXPECT_TRUE(ads().CloseShownAd());
    EXPECT_FALSE(ads().CloseShownAd());
    Seconds(0.05);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(AdMediationServiceTest, ShowsThatCannotHappenReportADisplayFailure) {
    Initialise();
    ads().Show(AdFormat::Interstitial, kUnit);
    Seconds(0.05);
    EXPECT_EQ(calls, std::vector<std::string>{"display failed NotReady"});
    calls.clear();
    // Arms a single failure. The load still succeeds, the show reports DisplayFailed, and no
    // "displayed" or "revenue" call follows.
    ads().FailNextDisplay();
    LoadAndShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 00000000000000aa", "display failed DisplayFailed"}));
    EXPECT_EQ(ads().Shown(), nullptr);
    // The failed display spent the ad; the next one shows normally.
    calls.clear();
    LoadAndShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 00000000000000aa", "displayed", "revenue 0.250000"}));
}

// Values given through the setters outrank those passed to Configure, whichever comes last. Here
// default settings arrive after the setters and must not replace the fill rate, the latency or the
// geography.
TEST_F(AdMediationServiceTest, WhatAScenarioSetBeforeTheGameConfiguresTheNetworkStays) {
    ads().SetFillRate(0.0);
    ads().SetLoadLatency(4.0);
    ads().SetGeography(ConsentFlowUserGeography::Gdpr);
    AdNetworkSettings fromFile;
    ads().Configure(fromFile);
    EXPECT_EQ(ads().Settings().fillRate, 0.0);
    EXPECT_EQ(ads().Settings().loadLatencySeconds, 4.0);
    EXPECT_EQ(ads().Settings().geography, ConsentFlowUserGeography::Gdpr);
}

TEST_F(AdMediationServiceTest, TheNetworkIsDeterministicWithTheEngineSeedAndLeavesItAlone) {
    // Runs sixty loads in a fresh engine and returns their outcomes as text, with the network's
    // name for a fill and "-" for a failure, together with the state of the engine's generator
    // afterwards. The seed is set before the service is created, so that the network's choices can
    // follow from it.
    auto picks = [](std::uint32_t seed) {
        Random::InitState(seed);
        Engine engine;
        AdNetworkSettings settings;
        settings.networks = {"A", "B", "C", "D"};
        settings.fillRate = 0.5;
        AdMediationService& ads = engine.Service<AdMediationService>();
        ads.Configure(settings);
        ads.SetSdkKey(kKey);
        ads.InitializeSdk();
        std::string seen;
        ads.Events(AdFormat::Interstitial).OnAdLoaded.Add([&](const std::string&, const AdInfo& info) {
            seen += info.networkName;
        });
        ads.Events(AdFormat::Interstitial).OnAdLoadFailed.Add([&](const std::string&, const AdErrorInfo&) {
            seen += "-";
        });
        for (int i = 0; i < 60; ++i) {
            ads.Load(AdFormat::Interstitial, "unit" + std::to_string(i));
            // One step of 1.1 s per load, each with its own unit name.
            engine.Step(1.1f);
        }
        return std::make_pair(seen, Random::GetState());
    };
    auto first = picks(7);
    auto again = picks(7);
    auto other = picks(8);
    EXPECT_EQ(first.first, again.first);
    EXPECT_NE(first.first, other.first);
    // Without these two checks a network that always failed, or always picked the first name,
    // could pass the comparison of equal seeds.
    EXPECT_NE(first.first.find('-'), std::string::npos);
    EXPECT_NE(first.first.find('C'), std::string::npos);
    // Seeding again gives the state before any draw. If the network had taken even one number from
    // this generator, the state saved after the run would differ.
    Random::InitState(7);
    EXPECT_EQ(first.second, Random::GetState()) << "the network drew from the engine's generator";
}

TEST_F(AdMediationServiceTest, BannersAreJournaledAndPayWhenShownLoaded) {
    Initialise();
    int revenue = 0;
    int clicks = 0;
    ads().Events(AdFormat::Banner).OnAdRevenuePaid.Add([&](const std::string&, const AdInfo&) { ++revenue; });
    ads().Events(AdFormat::Banner).OnAdClicked.Add([&](const std::string&, const AdInfo&) { ++clicks; });
    // The load starts with the creation and takes 1 s, so at 0.5 s the banner is shown but empty
    // and has earned nothing; by 1.1 s it is loaded and pays without another call.
    ads().CreateAdView(AdFormat::Banner, kUnit, AdViewPosition::TopCenter);
    ads().ShowAdView(AdFormat::Banner, kUnit);
    Seconds(0.5);
    EXPECT_EQ(revenue, 0);
    Seconds(0.6);
    EXPECT_EQ(revenue, 1) << "a banner shown before it loaded pays once it has";
    ads().MoveAdView(AdFormat::Banner, kUnit, AdViewPosition::BottomRight);
    ads().HideAdView(AdFormat::Banner, kUnit);
    // Showing the loaded banner again counts as a new impression, which brings the revenue count
    // to 2. The position set by the move survives hiding and showing.
    ads().ShowAdView(AdFormat::Banner, kUnit);
    EXPECT_TRUE(ads().ClickShownAd());
    Seconds(0.05);
    EXPECT_EQ(revenue, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ads().FindAdView(kUnit)->position, AdViewPosition::BottomRight);
    const std::vector<std::string> expected = {"ads.create banner 00000000000000aa TopCenter",
                                               "ads.show banner 00000000000000aa",
                                               "ads.move banner 00000000000000aa BottomRight",
                                               "ads.hide banner 00000000000000aa", "ads.show banner 00000000000000aa"};
    std::vector<std::string> banners;
    for (const std::string& entry : Journal::Entries()) {
        // Keeps only the entries about banners, since the journal also holds others such as the
        // SDK initialisation. The comparison then covers the calls, their arguments and their
        // order.
        if (entry.find(" banner ") != std::string::npos) banners.push_back(entry);
    }
    EXPECT_EQ(banners, expected);
    ads().HideAdView(AdFormat::Banner, kUnit);
    EXPECT_FALSE(ads().ClickShownAd());
}

// A plain TEST, because the fixture would create an engine. The static functions must then answer
// with neutral values: false, a null pointer and a configuration that is not initialised.
TEST(AdMediationTest, WithoutAnEngineCallsDoNothing) {
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
    AdMediation::LoadInterstitial(kUnit);
    EXPECT_FALSE(AdMediation::IsInterstitialReady(kUnit));
    EXPECT_EQ(AdMediation::Interstitial(), nullptr);
    EXPECT_FALSE(AdMediation::GetSdkConfiguration().isInitialized);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

// The network's frequency cap: after a full-screen ad, interstitials and app-open ads get no
// fill until the cap has passed (their loads fail, a loaded one fails to display and stays
// loaded); rewarded ads and the units exempted by name are always served.
class AdFrequencyCapTest : public AdMediationServiceTest {
protected:
    static constexpr const char* kRewardedInterstitial = "00000000000000bb";
    static constexpr const char* kOther = "00000000000000cc";

    void SetUp() override {
        // The base setup has to come first: it configures the network and subscribes the recorder.
        // Its settings are then read back, so that only the cap and the exempted unit change, and
        // the SDK starts with both in place.
        AdMediationServiceTest::SetUp();
        AdNetworkSettings settings = ads().Settings();
        settings.fullScreenCapSeconds = 90.0;
        settings.uncappedUnits = {kRewardedInterstitial};
        ads().Configure(settings);
        Initialise();
    }
    // Returns an empty string when nothing was recorded, since back() on an empty vector is
    // undefined.
    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }
};

TEST_F(AdFrequencyCapTest, CapsFullScreenAdsButServesWhatThePlayerAskedFor) {
    ads().Load(AdFormat::Interstitial, kOther);  // loaded before the first impression
    LoadAndShow();
    EXPECT_NE(ads().Shown(), nullptr);
    ads().CloseShownAd();
    Seconds(0.1);

    struct Case {
        const char* name;
        AdFormat format;
        std::string unit;
        bool served;
    };
    const Case cases[] = {
        {"interstitial", AdFormat::Interstitial, kUnit, false},
        {"app-open", AdFormat::AppOpen, kUnit, false},
        {"rewarded interstitial", AdFormat::Interstitial, kRewardedInterstitial, true},
        {"rewarded video", AdFormat::Rewarded, kUnit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cap depends on format and unit together: the same interstitial format is capped for
        // kUnit but served for the exempted unit.
        EXPECT_EQ(ads().IsCapped(c.format, c.unit), !c.served);
        ads().Load(c.format, c.unit);
        // The four loads take about 4.4 s in all, far inside the 90 s cap, so it holds for every
        // case.
        Seconds(1.1);
        EXPECT_EQ(ads().IsReady(c.format, c.unit), c.served);
    }
    EXPECT_EQ(Last(), "loaded 00000000000000bb");  // the interstitial channel's last answer
    // An ad loaded before the cap began does not get through it either, and stays loaded.
    ASSERT_TRUE(ads().IsReady(AdFormat::Interstitial, kOther));
    ads().Show(AdFormat::Interstitial, kOther);
    Seconds(0.05);
    EXPECT_EQ(ads().Shown(), nullptr);
    // The refusal is reported as NoFill. Unlike the failure armed by FailNextDisplay, it does not
    // use up the ad.
    EXPECT_EQ(Last(), "display failed NoFill");
    EXPECT_TRUE(ads().IsReady(AdFormat::Interstitial, kOther));

    // Once the cap has passed, both are served again.
    Seconds(90.0);
    EXPECT_FALSE(ads().IsCapped(AdFormat::Interstitial, kUnit));
    ads().Show(AdFormat::Interstitial, kOther);
    Seconds(0.05);
    ASSERT_NE(ads().Shown(), nullptr);
    ads().CloseShownAd();
    Seconds(0.1);
    // The second impression starts a new cap, and it is shared between formats: an interstitial
    // was shown, yet app-open ads are capped.
    EXPECT_TRUE(ads().IsCapped(AdFormat::AppOpen, kUnit));
}

TEST_F(AdFrequencyCapTest, NoCapWhenItIsOff) {
    // Zero turns the cap off, so a second interstitial loads and shows right after the first has
    // closed.
    ads().SetFullScreenCap(0.0);
    LoadAndShow();
    ads().CloseShownAd();
    LoadAndShow();
    EXPECT_NE(ads().Shown(), nullptr);
}

}  // namespace
}  // namespace varn::test
