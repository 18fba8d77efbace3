/*
 * Turns a reward number or a named operation into a rewarded-ad request, and the end of the ad
 * into a grant. Each request gives Request() two plain function pointers: the grant to run after
 * the ad, and the one to run when ads are disabled or there is no wrapper. The grants are static
 * and work through saved keys and GameHooks calls by object name, so they need no live component.
 * Only the jet's delay and the cues look at `ins`, and both cope with it being empty.
 */
#include "services/RewardedVideoAdz.h"

#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/engine/Reflect.h"
#include "services/AdsManager.h"
#include "services/GameHooks.h"

namespace varn {

Ref<RewardedVideoAdz> RewardedVideoAdz::ins;

VARN_REGISTER(RewardedVideoAdz, Component) {
    type.Instance(&RewardedVideoAdz::ins);
    type.Field("mediation", &RewardedVideoAdz::mediation);
    type.Field("rideCue", &RewardedVideoAdz::rideCue);
    type.Field("coinCue", &RewardedVideoAdz::coinCue);
    type.Operation("Car0Watch", &RewardedVideoAdz::Car0Watch);
    type.Operation("HeliWatch", &RewardedVideoAdz::HeliWatch);
    type.Operation("JetWatch", &RewardedVideoAdz::JetWatch);
    type.Operation("HeroColor", &RewardedVideoAdz::HeroColor);
    type.Operation("WolfColor", &RewardedVideoAdz::WolfColor);
    type.Operation("CarColor", &RewardedVideoAdz::CarColor);
    type.Operation("HeliColor", &RewardedVideoAdz::HeliColor);
    type.Operation("HeroTexture", &RewardedVideoAdz::HeroTexture);
    type.Operation("FreeCoin", &RewardedVideoAdz::FreeCoin);
    type.Operation("FreeCoinMain", &RewardedVideoAdz::FreeCoinMain);
    type.Operation("FreeCoinGame", &RewardedVideoAdz::FreeCoinGame);
    type.Operation("CycleWatch", &RewardedVideoAdz::CycleWatch);
    type.Operation("GamePanelReward", &RewardedVideoAdz::GamePanelReward);
    type.Operation("CallReward", &RewardedVideoAdz::CallReward);
    type.Operation("BikeWatch", &RewardedVideoAdz::BikeWatch);
    type.Operation("CallRandom", &RewardedVideoAdz::CallRandom);
    // JetWatchGive invokes this operation by its name, so the string here and the one there must
    // stay the same.
    type.Operation("JetRewardWait", &RewardedVideoAdz::JetRewardWait);
}

// The newest instance takes over `ins`. The wrapper may not exist yet at this point; Wrapper()
// looks again in that case.
void RewardedVideoAdz::OnCreate() {
    ins = Ref<RewardedVideoAdz>(this);
    mediation = AdsManager::instance;
}

// Looks the wrapper up again whenever the held reference is empty, so a component created before
// the wrapper still finds it later. The result is null while there is no wrapper, and callers must
// test for that.
AdsManager* RewardedVideoAdz::Wrapper() {
    if (!mediation) mediation = AdsManager::instance;
    return mediation.Get();
}

// True means that the number is known, not that an ad was shown: number 4 with ads disabled
// returns true and does nothing. The cases must keep to the numbering in the header, since callers
// pass a bare number.
bool RewardedVideoAdz::RequestByNumber(int number) {
    switch (number) {
        case 1:
            Car0Watch();
            return true;
        case 2:
            HeliWatch();
            return true;
        case 3:
            JetWatch();
            return true;
        case 4:
            HeroColor();
            return true;
        case 5:
            WolfColor();
            return true;
        case 6:
            CarColor();
            return true;
        case 7:
            HeliColor();
            return true;
        case 8:
            HeroTexture();
            return true;
        case 9:
            FreeCoin();
            return true;
        case 10:
            FreeCoinMain();
            return true;
        case 11:
            FreeCoinGame();
            return true;
        case 12:
            CycleWatch();
            return true;
        case 13:
            GamePanelReward();
            return true;
        case 14:
            CallReward();
            return true;
        case 15:
            BikeWatch();
            return true;
        case 16:
            CallRandom();
            return true;
        default:
            return false;
    }
}

// One of the two grants is used per call. `atOnce` runs before this method returns, while
// `afterAd` is handed to the wrapper as its callback. Either may be null, which means nothing to
// grant.
void RewardedVideoAdz::Request(Grant afterAd, Grant atOnce) {
    AdsManager* wrapper = Wrapper();
    if (wrapper == nullptr || keys::Read(keys::RemoveAds) == 1) {
        if (atOnce != nullptr) atOnce();
        return;
    }
    // Set before the ad is asked for, and only on the path that asks for one; an immediate grant
    // leaves the world manager's field alone.
    GameHooks::SetField("RewardedVideoAdz.Request", "VarnManager", "OnlyAd", true);
    // Nothing of this component is kept: it may be gone when the ad closes.
    wrapper->ShowRewardedInterstitial([afterAd] {
        if (afterAd != nullptr) afterAd();
    });
}

// With both pointers null the ad's callback has nothing to run, so these requests change no key
// and call no game object when it ends.
void RewardedVideoAdz::RequestAdOnly() {
    if (Wrapper() == nullptr || keys::Read(keys::RemoveAds) == 1) return;
    Request(nullptr, nullptr);
}

// ---------------------------------------------------------------- requests

void RewardedVideoAdz::Car0Watch() {
    Request(&RewardedVideoAdz::Car0WatchGive, &RewardedVideoAdz::Car0WatchGive);
}
void RewardedVideoAdz::HeliWatch() {
    Request(&RewardedVideoAdz::HeliWatchGive, &RewardedVideoAdz::HeliWatchGive);
}
// The one request whose two grants differ: after an ad the jet waits a second through
// JetWatchGive, while without an ad JetGrant runs straight away.
void RewardedVideoAdz::JetWatch() {
    Request(&RewardedVideoAdz::JetWatchGive, &RewardedVideoAdz::JetGrant);
}
void RewardedVideoAdz::HeroColor() {
    RequestAdOnly();
}
void RewardedVideoAdz::WolfColor() {
    RequestAdOnly();
}
void RewardedVideoAdz::CarColor() {
    RequestAdOnly();
}
void RewardedVideoAdz::HeliColor() {
    RequestAdOnly();
}
void RewardedVideoAdz::HeroTexture() {
    Request(&RewardedVideoAdz::HeroTextureGive, &RewardedVideoAdz::HeroTextureGive);
}
void RewardedVideoAdz::FreeCoin() {
    Request(&RewardedVideoAdz::FreeCoinGive, &RewardedVideoAdz::FreeCoinGive);
}
void RewardedVideoAdz::FreeCoinMain() {
    Request(&RewardedVideoAdz::FreeCoinMainGive, &RewardedVideoAdz::FreeCoinMainGive);
}
void RewardedVideoAdz::FreeCoinGame() {
    Request(&RewardedVideoAdz::FreeCoinGameGive, &RewardedVideoAdz::FreeCoinGameGive);
}
void RewardedVideoAdz::CycleWatch() {
    Request(&RewardedVideoAdz::CycleWatchGive, &RewardedVideoAdz::CycleWatchGive);
}
void RewardedVideoAdz::GamePanelReward() {
    Request(&RewardedVideoAdz::GamePanelRewardGive, &RewardedVideoAdz::GamePanelRewardGive);
}
void RewardedVideoAdz::CallReward() {
    Request(&RewardedVideoAdz::CallRewardGive, &RewardedVideoAdz::CallRewardGive);
}
void RewardedVideoAdz::BikeWatch() {
    Request(&RewardedVideoAdz::BikeWatchGive, &RewardedVideoAdz::BikeWatchGive);
}
void RewardedVideoAdz::CallRandom() {
    Request(&RewardedVideoAdz::CallRandomGive, &RewardedVideoAdz::CallRandomGive);
}

// ---------------------------------------------------------------- grants

void RewardedVideoAdz::Car0WatchGive() {
    int car = keys::Read(keys::Car);
    // With car 3 selected, the gate key of car 3 becomes 0 and the world manager is called. With 0
    // or 6 the grant ends here, with no key written and no call made.
    if (car < 1 || car > 5) return;
    keys::Write(keys::CarAdGateKey(car), 0);
    GameHooks::Call("RewardedVideoAdz.Car0WatchGive", "VarnManager", "EnterCarFuncation");
}

void RewardedVideoAdz::HeliWatchGive() {
    // Written before the call, so that HeliEnter already finds the key at 0.
    keys::Write(keys::Helireward, 0);
    GameHooks::Call("RewardedVideoAdz.HeliWatchGive", "VarnManager", "HeliEnter");
}

// One second after the ad, on whichever instance is there; with none left to wait on, at once.
void RewardedVideoAdz::JetWatchGive() {
    if (RewardedVideoAdz* live = ins.Get()) {
        live->Invoke("JetRewardWait", 1.0f);
    } else {
        JetGrant();
    }
}

// An instance method because the delayed call goes through a live component; the work itself is in
// the static JetGrant, which the other paths call directly.
void RewardedVideoAdz::JetRewardWait() {
    JetGrant();
}

// The world manager writes the key and boards the jet; without a world the key is still owed.
void RewardedVideoAdz::JetGrant() {
    if (GameHooks::Call("RewardedVideoAdz.JetRewardWait", "VarnManager", "jetrewardwait") !=
        GameHooks::Outcome::Called) {
        keys::Write(keys::Jetreward, 0);
    }
}

void RewardedVideoAdz::HeroTextureGive() {
    GameHooks::Call("RewardedVideoAdz.HeroTextureGive", "Varn_SquirrelSelection", "RewardGiveHeroTexture");
}

void RewardedVideoAdz::FreeCoinGive() {
    GameHooks::Call("RewardedVideoAdz.FreeCoinGive", "Varn_SquirrelSelection", "FreeCoinReward");
}

// Calls a method of the same name as FreeCoinGive does, but on the main menu's object instead of
// the selection screen's.
void RewardedVideoAdz::FreeCoinMainGive() {
    GameHooks::Call("RewardedVideoAdz.FreeCoinMainGive", "Varn_MMenu", "FreeCoinReward");
}

void RewardedVideoAdz::FreeCoinGameGive() {
    constexpr int kFreeCoins = 1000;
    // Credited before the hook, so the 1000 of each are already in the purse when DollarAdd runs,
    // and are kept when no world manager answers.
    keys::Purse::AddBoth(kFreeCoins, kFreeCoins);
    GameHooks::Call("RewardedVideoAdz.FreeCoinGameGive", "VarnManager", "DollarAdd");
    ShowCue(&RewardedVideoAdz::coinCue);
}

void RewardedVideoAdz::CycleWatchGive() {
    keys::Write(keys::CycleReward, 0);
    GameHooks::Call("RewardedVideoAdz.CycleWatchGive", "VarnManager", "CycleEnter");
}

void RewardedVideoAdz::GamePanelRewardGive() {
    GameHooks::Call("RewardedVideoAdz.GamePanelRewardGive", "VarnManager", "GameAdsRewardClick");
    ShowCue(&RewardedVideoAdz::rideCue);
}

// Takes a pointer to the member, so that one routine serves both cues and reads the field from the
// instance alive at grant time. Without an instance or a cue object nothing is shown; the reward
// itself has been handled by then.
void RewardedVideoAdz::ShowCue(ObjectRef RewardedVideoAdz::*cue) {
    const RewardedVideoAdz* self = ins.Get();
    if (self == nullptr) return;
    if (SceneObject* shown = (self->*cue).Get()) {
        // Shown again from the start when a cue is still up.
        shown->SetActive(false);
        shown->SetActive(true);
    }
}

void RewardedVideoAdz::CallRewardGive() {
    GameHooks::Call("RewardedVideoAdz.CallRewardGive", "Varn_MblPad", "CallCheatCode");
}

void RewardedVideoAdz::BikeWatchGive() {
    int bike = keys::Read(keys::Bike);
    // Here 0 is a valid choice, unlike for cars: bike 0 or 1 has its gate key set to 0, and any
    // other value ends without a grant.
    if (bike != 0 && bike != 1) return;
    keys::Write(keys::BikeAdGateKey(bike), 0);
    GameHooks::Call("RewardedVideoAdz.BikeWatchGive", "VarnManager", "BikeSelect");
}

void RewardedVideoAdz::CallRandomGive() {
    GameHooks::Call("RewardedVideoAdz.CallRandomGive", "Varn_MblPad", "randomcall");
}

}  // namespace varn
