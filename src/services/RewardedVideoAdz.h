#pragma once

#include "platform/engine/Component.h"

namespace varn {

class AdsManager;

// The numbered rewarded-ad requests. Each asks the ad wrapper for a rewarded interstitial
// whose closing grants the reward of its number; with ads disabled, or without an ad wrapper,
// the reward is granted at once. Numbers 4 to 7 only ask for the ad (their grant was made by
// the screen that asked).
//
// The grants are class-level, like the ad wrapper that calls them back: a player who watched
// the ad is paid even when the screen that asked has unloaded before it closed.
class RewardedVideoAdz : public Component {
    VARN_COMPONENT(RewardedVideoAdz)

    static constexpr int kFirstNumber = 1;
    static constexpr int kLastNumber = 16;

    static Ref<RewardedVideoAdz> ins;

    Ref<AdsManager> mediation;
    // Shown as a grant is made, so that the player sees the reward arrive (scene; may be
    // empty): the offer's free ride, and the free Cash and Gold.
    ObjectRef rideCue;
    ObjectRef coinCue;

    void OnCreate() override;

    // Runs the request operation of a reward number; false for a number outside 1..16.
    bool RequestByNumber(int number);

    void Car0Watch();        // 1
    void HeliWatch();        // 2
    void JetWatch();         // 3
    void HeroColor();        // 4
    void WolfColor();        // 5
    void CarColor();         // 6
    void HeliColor();        // 7
    void HeroTexture();      // 8
    void FreeCoin();         // 9
    void FreeCoinMain();     // 10
    void FreeCoinGame();     // 11
    void CycleWatch();       // 12
    void GamePanelReward();  // 13
    void CallReward();       // 14
    void BikeWatch();        // 15
    void CallRandom();       // 16

    // The jet's grant, run one second after its ad closed.
    void JetRewardWait();
    static void JetGrant();

private:
    static void ShowCue(ObjectRef RewardedVideoAdz::*cue);
    using Grant = void (*)();

    // Asks for the ad with `afterAd` as its reward; grants `atOnce` when there is no ad to ask for.
    void Request(Grant afterAd, Grant atOnce);
    void RequestAdOnly();
    AdsManager* Wrapper();

    static void Car0WatchGive();
    static void HeliWatchGive();
    static void JetWatchGive();
    static void HeroTextureGive();
    static void FreeCoinGive();
    static void FreeCoinMainGive();
    static void FreeCoinGameGive();
    static void CycleWatchGive();
    static void GamePanelRewardGive();
    static void CallRewardGive();
    static void BikeWatchGive();
    static void CallRandomGive();
};

}  // namespace varn
