// Half an hour in the city with the shipped settings, played as a new player plays it: pausing
// and going on, driving, taking missions, answering the ad offer, with the game asking for
// interstitials at all its usual moments (also mid-drive and mid-mission). The pacing must keep
// the full-screen ads to one per three minutes and the offers to one per five, and show none
// while the hero drives or is in a mission. Runs in about a minute of test time: frames are
// stepped at 1/30 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "ServicesTestSupport.h"
#include "common/Advance.h"
#include "keys/PrefKeys.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GamePlaySceneAdBreaks.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"
#include "world/VarnManager.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kPlaySeconds = 30.0 * 60.0;
constexpr double kCycleSeconds = 120.0;

struct Counts {
    int fullScreen = 0;
    int duringPlay = 0;  // shown while the hero drove or was in a mission
    int offers = 0;
    int offersInMission = 0;
    double busySeconds = 0.0;  // driving or in a mission: the routine does get there
    std::vector<double> fullScreenTimes;
    std::vector<double> offerTimes;
};

bool Active(const ObjectRef& ref) {
    return ref.Get() != nullptr && ref->ActiveInHierarchy();
}

void Click(SceneObject* object) {
    if (object == nullptr) return;
    if (Button* button = object->GetComponent<Button>()) button->TryClick();
}

class AdSoak {
public:
    explicit AdSoak(Engine& engine) : engine_(engine) {}

    // One step of the player's routine at `t` seconds into the cycle.
    void Act(double t, VarnManager& world) {
        const auto at = [&](double when) { return t >= when && t < when + kFrame; };
        InputState& input = engine_.Service<InputState>();
        if (at(1.0)) Click(engine_.Find("PauseBtn"));
        if (at(4.0)) Click(engine_.FindIncludingInactive("PausePanel/ContinueBtn"));
        if (at(10.0)) {
            world.UpperPanelInstantiate(true);
            world.DummyInstantiate(0);
        }
        if (at(11.5)) {
            keys::Write(keys::Car, 0);
            world.EnterCarFuncation();
        }
        if (t >= 16.0 && t < 44.0) input.SetKey("W", true);
        if (at(44.0)) input.SetKey("W", false);
        // The game asks for interstitials while driving too (boarding, the phone, a spawn).
        if (at(20.0) || at(30.0) || at(40.0)) world.ShowInter();
        if (at(46.0)) world.ExitCarFuncation();
        if (at(55.0)) {
            keys::Write(keys::Missions, 4);
            world.MissionPanelSelect();
        }
        if (at(58.0)) world.MissionHandler();
        if (at(70.0) || at(80.0)) world.AdInter();
        if (at(90.0)) {
            if (SceneObject* level = world.MissionsLevel[4].Get()) level->SetActive(false);
            world.MissionPassedUI->SetActive(true);
        }
        if (at(93.0)) Click(world.MissionPassedUI->FindChild("ContinueBtn"));
        if (at(110.0)) world.AdInter();
    }

    void Watch(double now, VarnManager& world, Counts& counts) {
        const AdMediationService& ads = engine_.Service<AdMediationService>();
        const AdMediationService::ShownAd* shown = ads.Shown();
        const bool fullScreen = shown != nullptr && shown->format != AdFormat::Rewarded &&
                                shown->unit != AdsManager::instance->RewardedinterstitialId;
        if (fullScreen && !adUp_) {
            ++counts.fullScreen;
            counts.fullScreenTimes.push_back(now);
            if (!GamePlaySceneAdBreaks::AtBreak()) ++counts.duringPlay;
        }
        adUp_ = fullScreen;
        if (!GamePlaySceneAdBreaks::AtBreak()) counts.busySeconds += kFrame;
        const bool offer = world.gameAdsPanel.Get() != nullptr && world.gameAdsPanel->Object().ActiveInHierarchy();
        if (offer && !offerUp_) {
            ++counts.offers;
            counts.offerTimes.push_back(now);
            for (const ObjectRef& level : world.MissionsLevel) counts.offersInMission += Active(level) ? 1 : 0;
            offerShownAt_ = now;
        }
        offerUp_ = offer;
        // The player looks at the offer for a moment and says no.
        if (offer && now - offerShownAt_ > 2.0) world.GameAdsCrossClick();
    }

private:
    Engine& engine_;
    bool adUp_ = false;
    bool offerUp_ = false;
    double offerShownAt_ = 0.0;
};

TEST(AdSoakTest, HalfAnHourInTheCityKeepsTheAdsAtNaturalBreaks) {
    Prefs::Current().DeleteAll();
    Journal::Clear();
    ServicesConfig::Override(ServicesConfig::Load(ShippedConfigPath()));
    AdsConsentFirstController::SetUnattended(true);
    Counts counts;
    {
        Engine engine;
        engine.SetBuildList(BuildGameScenes());
        engine.LoadSceneNow(0);
        AdvanceSeconds(engine, 10.0, kFrame);
        ASSERT_EQ(engine.ActiveSceneName(), "Dorn_MainMenu");
        for (int car = 1; car <= 5; ++car) keys::Write(keys::CarAdGateKey(car), 1);
        ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
        AdSoak soak(engine);
        const double start = engine.Clock().realTime;
        while (engine.Clock().realTime - start < kPlaySeconds) {
            const double now = engine.Clock().realTime - start;
            VarnManager* world = VarnManager::instance.Get();
            ASSERT_NE(world, nullptr);
            soak.Act(std::fmod(now, kCycleSeconds), *world);
            engine.Step(kFrame);
            soak.Watch(now, *world, counts);
        }
    }
    AdsConsentFirstController::SetUnattended(false);
    ServicesConfig::Override(std::nullopt);

    std::printf("ad soak, 30 min in the city: %d full-screen ads, %d offers, %.0f s driving or in missions\n",
                counts.fullScreen, counts.offers, counts.busySeconds);
    EXPECT_GT(counts.busySeconds, 600.0) << "the routine drives and takes missions";
    EXPECT_GE(counts.fullScreen, 3) << "the transitions still bring ads";
    EXPECT_LE(counts.fullScreen, 11) << "at most one per three minutes";
    EXPECT_EQ(counts.duringPlay, 0) << "none while driving or in a mission";
    for (std::size_t i = 1; i < counts.fullScreenTimes.size(); ++i)
        EXPECT_GE(counts.fullScreenTimes[i] - counts.fullScreenTimes[i - 1], 179.9);
    EXPECT_LE(counts.offers, 6) << "at most one per five minutes";
    EXPECT_EQ(counts.offersInMission, 0);
    for (std::size_t i = 1; i < counts.offerTimes.size(); ++i)
        EXPECT_GE(counts.offerTimes[i] - counts.offerTimes[i - 1], 299.9);
}

}  // namespace
}  // namespace varn::test
