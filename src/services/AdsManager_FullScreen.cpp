/*
 * Loads and shows the game's full-screen ads and hands out the rewards earned by watching them. A
 * show request that finds no ad ready starts a load and shows nothing, so a later request can
 * succeed. For the interstitial and both rewarded formats, a failed load schedules another through
 * Invoke after a growing delay. Rewarded video and app-open get lasting listeners from their
 * Initialize methods, which have to run before their first request. Both rewarded formats keep
 * their callback in the static NotifyReward, so the latest accepted request owns it. Interstitial
 * and app-open shows consult and update pacing_, while the rewarded ones bypass it.
 */
#include "packages/ads/AdMediation.h"
#include "platform/engine/Time.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"

// The full-screen slots: interstitial, rewarded interstitial, rewarded video and app-open.
//
// Listeners for a load, a show or a click remove themselves when they run, so each request
// adds fresh ones (replacing its slot's own that still wait: OneShotListeners). The interstitial
// and the rewarded interstitial share the SDK's interstitial channel and their listeners do not
// look at the ad unit: an event of either slot runs the waiting listeners of both.

namespace varn {

// ---------------------------------------------------------------- interstitial

bool AdsManager::IsInterstitialAdReady() const {
    // While the service is off the test stops at serviceOn_, so the SDK is not asked about a unit.
    return serviceOn_ && AdMediation::IsInterstitialReady(InterstitialId);
}

// Reached from a show request, the retry timer, the reload after a close and a display failure, so
// it has to tolerate repeated calls: an ad that is already loaded ends it at once. Returning at
// the first guard schedules nothing, so after a retry that finds the device offline, loading
// resumes with the next request.
void AdsManager::LoadInterstitialAds() {
    if (!serviceOn_ || !Online() || AdsDisabled() || IsInterstitialAdReady()) return;
    AdFormatEvents* events = AdMediation::Interstitial();
    if (events == nullptr) return;
    // The listeners can outlive this object, so they hold a Ref and test Get() before they touch
    // the manager.
    Ref<AdsManager> self(this);
    // The listeners go in before the load is requested, so that its answer finds them waiting.
    OneShotListeners::Replace(events->OnAdLoaded, interstitialListeners_.loaded,
                              [self](const std::string&, const AdInfo&) {
                                  // A successful load ends the run of failures: the next failure
                                  // counts as the first again and waits 2 seconds.
                                  if (AdsManager* manager = self.Get()) manager->interstitialRetryAttempt = 0;
                              });
    OneShotListeners::Replace(events->OnAdLoadFailed, interstitialListeners_.loadFailed,
                              [self](const std::string&, const AdErrorInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->OnInterstitialLoadFailed();
                              });
    // An ad that could not be displayed leaves the slot without a close event to trigger the next
    // load, so the reload starts here.
    OneShotListeners::Replace(events->OnAdDisplayFailed, interstitialListeners_.displayFailed,
                              [self](const std::string&, const AdErrorInfo&, const AdInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->LoadInterstitialAds();
                              });
    AdMediation::LoadInterstitial(InterstitialId);
}

void AdsManager::OnInterstitialLoadFailed() {
    // Counted before the delay is computed, so the first failure passes 1 and waits 2 seconds, and
    // the third passes 3 and waits 8.
    ++interstitialRetryAttempt;
    // The method is looked up by this string, so renaming LoadInterstitialAds means changing the
    // text here and in the close listener too.
    Invoke("LoadInterstitialAds", RetryDelaySeconds(interstitialRetryAttempt));
}

bool AdsManager::FullScreenAllowedNow() const {
    // Checks and notes of the pacing read the same real-time clock, which keeps their times
    // comparable whatever the game's time scale is.
    return pacing_.AllowsFullScreen(Time::RealTimeExact());
}

bool AdsManager::OfferAllowedNow() const {
    return pacing_.AllowsOffer(Time::RealTimeExact());
}

void AdsManager::NoteOfferShown() {
    pacing_.NoteOffer(Time::RealTimeExact());
}

// Whoever asks, the pacing decides: between two breaks of play, and within the interval
// after the last full-screen ad, the request only keeps an ad loaded for later.
void AdsManager::ShowInterstitial() {
    if (!serviceOn_ || !Online() || AdsDisabled()) return;
    // Readiness is tested before the pacing, so that a request the pacing would refuse still gets
    // an ad loaded for the next break.
    if (!IsInterstitialAdReady()) {
        LoadInterstitialAds();
        return;
    }
    if (!FullScreenAllowedNow()) return;
    AdFormatEvents* events = AdMediation::Interstitial();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    OneShotListeners::Replace(events->OnAdDisplayed, interstitialListeners_.displayed,
                              [](const std::string&, const AdInfo&) {});
    OneShotListeners::Replace(events->OnAdClicked, interstitialListeners_.clicked,
                              [self](const std::string& unit, const AdInfo& info) {
                                  // This flag is static, so it is set even when the manager no
                                  // longer exists.
                                  OppenApp_Not_Shown = true;
                                  if (AdsManager* manager = self.Get())
                                      manager->TrackAdClick(unit, &info, kInterstitialCode, "InterstitialAd");
                              });
    // Impressions are tracked from the revenue event, not from the displayed event, whose listener
    // is empty.
    OneShotListeners::Replace(events->OnAdRevenuePaid, interstitialListeners_.revenuePaid,
                              [self](const std::string& unit, const AdInfo& info) {
                                  if (AdsManager* manager = self.Get()) {
                                      manager->TrackAdImpression(unit, &info, kInterstitialCode, "InterstitialAd");
                                  }
                              });
    OneShotListeners::Replace(events->OnAdHidden, interstitialListeners_.hidden,
                              [self](const std::string&, const AdInfo&) {
                                  // The next ad is requested one second after the close, not
                                  // inside the close event.
                                  if (AdsManager* manager = self.Get()) manager->Invoke("LoadInterstitialAds", 1.0f);
                                  OppenApp_Not_Shown = true;
                              });
    // The interval starts when the show is requested, so time spent watching the ad counts towards
    // it.
    pacing_.NoteFullScreen(Time::RealTimeExact());
    AdMediation::ShowInterstitial(InterstitialId);
}

// ---------------------------------------------------------------- rewarded interstitial

bool AdsManager::IsRewardedInterstitialAdReady() const {
    // Same SDK call as for the interstitial but with this slot's own unit, so one slot can be
    // ready while the other is not.
    return serviceOn_ && AdMediation::IsInterstitialReady(RewardedinterstitialId);
}

// Mirrors LoadInterstitialAds with its own listeners, unit and failure counter, so that each slot
// can be reloaded separately on the channel they share.
void AdsManager::LoadRewardedInterstitial() {
    if (!serviceOn_ || !Online() || AdsDisabled() || IsRewardedInterstitialAdReady()) return;
    AdFormatEvents* events = AdMediation::Interstitial();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    OneShotListeners::Replace(events->OnAdLoaded, rewardedInterstitialListeners_.loaded,
                              [self](const std::string&, const AdInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->RewardedinterstitialRetryAttempt = 0;
                              });
    OneShotListeners::Replace(events->OnAdLoadFailed, rewardedInterstitialListeners_.loadFailed,
                              [self](const std::string&, const AdErrorInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->OnRewardedInterstitialLoadFailed();
                              });
    OneShotListeners::Replace(events->OnAdDisplayFailed, rewardedInterstitialListeners_.displayFailed,
                              [self](const std::string&, const AdErrorInfo&, const AdInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->LoadRewardedInterstitial();
                              });
    AdMediation::LoadInterstitial(RewardedinterstitialId);
}

void AdsManager::OnRewardedInterstitialLoadFailed() {
    // This slot's own counter: two failures in a row here give a delay of 4 seconds.
    ++RewardedinterstitialRetryAttempt;
    Invoke("LoadRewardedInterstitial", RetryDelaySeconds(RewardedinterstitialRetryAttempt));
}

// Takes a callback that runs when the ad closes. A request turned away for being offline or not
// ready drops its callback and leaves a stored one untouched, so the caller can't count on it
// being called.
void AdsManager::ShowRewardedInterstitial(RewardUserDelegate _delegate) {
    if (!serviceOn_ || !Online()) return;
    if (!IsRewardedInterstitialAdReady()) {
        LoadRewardedInterstitial();
        return;
    }
    AdFormatEvents* events = AdMediation::Interstitial();
    if (events == nullptr) return;
    // Stored only once the ad is known to be ready. The callback and the flag below are both
    // needed for the payout in OnRewardedInterstitialHidden.
    NotifyReward = std::move(_delegate);
    RewardedinterReward = true;
    Ref<AdsManager> self(this);
    OneShotListeners::Replace(events->OnAdDisplayed, rewardedInterstitialListeners_.displayed,
                              [](const std::string&, const AdInfo&) {});
    OneShotListeners::Replace(events->OnAdRevenuePaid, rewardedInterstitialListeners_.revenuePaid,
                              [self](const std::string& unit, const AdInfo& info) {
                                  if (AdsManager* manager = self.Get()) {
                                      manager->TrackAdImpression(unit, &info, kRewardedInterstitialCode,
                                                                 "RewardedInterstitialAd");
                                  }
                              });
    OneShotListeners::Replace(events->OnAdClicked, rewardedInterstitialListeners_.clicked,
                              [self](const std::string& unit, const AdInfo& info) {
                                  OppenApp_Not_Shown = true;
                                  if (AdsManager* manager = self.Get()) {
                                      manager->TrackAdClick(unit, &info, kRewardedInterstitialCode,
                                                            "RewardedInterstitialAd");
                                  }
                              });
    OneShotListeners::Replace(events->OnAdHidden, rewardedInterstitialListeners_.hidden,
                              [self](const std::string& unit, const AdInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->OnRewardedInterstitialHidden(unit);
                              });
    AdMediation::ShowInterstitial(RewardedinterstitialId);
}

void AdsManager::OnRewardedInterstitialHidden(const std::string& unit) {
    // The reward belongs to the rewarded interstitial's own close. A waiting close listener of a
    // rewarded interstitial that failed to display would otherwise pay out when an ordinary
    // interstitial closes on the shared channel.
    if (RewardedinterReward && NotifyReward && unit == RewardedinterstitialId) {
        // The flag and the stored callback are cleared before the reward runs, so a second close
        // event can't pay again. Working from a local copy also lets the reward itself request
        // another rewarded ad: the new callback it stores in NotifyReward is neither overwritten
        // nor destroyed while running.
        RewardedinterReward = false;
        RewardUserDelegate reward = std::move(NotifyReward);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly for
        // the test above to be reliable.
        NotifyReward = nullptr;
        reward();
    }
    // Runs after the reward and for a close of either unit, so a time scale set inside the reward
    // callback doesn't last.
    Time::SetTimeScale(1.0f);
    if (!IsRewardedInterstitialAdReady()) LoadRewardedInterstitial();
    OppenApp_Not_Shown = true;
}

// ---------------------------------------------------------------- rewarded video

bool AdsManager::IsRewardedAdReady() const {
    return serviceOn_ && AdMediation::IsRewardedAdReady(RewardedId);
}

// Meant to run once: these listeners are added, not replaced, so a second call would make each
// event be handled twice.
void AdsManager::InitializeRewardedAds() {
    if (!serviceOn_) return;
    AdFormatEvents* events = AdMediation::Rewarded();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    events->OnAdLoaded.Add([self](const std::string&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->rewardedRetryAttempt = 0;
    });
    events->OnAdLoadFailed.Add([self](const std::string&, const AdErrorInfo&) {
        if (AdsManager* manager = self.Get()) manager->OnRewardedVideoLoadFailed();
    });
    events->OnAdDisplayFailed.Add([self](const std::string&, const AdErrorInfo&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->LoadRewardedVideo();
    });
    events->OnAdClicked.Add([self](const std::string& unit, const AdInfo& info) {
        OppenApp_Not_Shown = true;
        if (AdsManager* manager = self.Get()) manager->TrackAdClick(unit, &info, kRewardedCode, "RewardedAd");
    });
    events->OnAdHidden.Add([self](const std::string&, const AdInfo&) {
        OppenApp_Not_Shown = true;
        if (AdsManager* manager = self.Get()) manager->LoadRewardedVideo();
    });
    // The reward has an event of its own here, separate from the close, whereas the rewarded
    // interstitial pays on closing.
    events->OnAdReceivedReward.Add([self](const std::string&, const AdReward&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->OnRewardedVideoReward();
    });
    events->OnAdRevenuePaid.Add([self](const std::string& unit, const AdInfo& info) {
        if (AdsManager* manager = self.Get()) manager->TrackAdImpression(unit, &info, kRewardedCode, "RewardedAd");
    });
    // Last, so that the first load's result already meets the listeners above.
    LoadRewardedVideo();
}

void AdsManager::OnRewardedVideoLoadFailed() {
    ++rewardedRetryAttempt;
    Invoke("LoadRewardedVideo", RetryDelaySeconds(rewardedRetryAttempt));
}

void AdsManager::OnRewardedVideoReward() {
    Time::SetTimeScale(1.0f);
    if (NotifyReward) NotifyReward();
}

// Doesn't look at the ads-disabled flag, so rewarded video stays available to players who have
// removed ads.
void AdsManager::LoadRewardedVideo() {
    if (serviceOn_ && Online()) AdMediation::LoadRewardedAd(RewardedId);
}

void AdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    if (!serviceOn_ || !Online()) return;
    if (!IsRewardedAdReady()) {
        LoadRewardedVideo();
        return;
    }
    // Replaces whatever callback either rewarded format had stored, and only when an ad is about
    // to show.
    NotifyReward = std::move(_delegate);
    interReward = true;
    AdMediation::ShowRewardedAd(RewardedId);
}

// ---------------------------------------------------------------- app-open

void AdsManager::InitializeAppOppen() {
    if (!serviceOn_) return;
    AdFormatEvents* events = AdMediation::AppOpen();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    // Reloading on close keeps an ad ready for a later ShowAppOpen; firstOpen is false once the
    // cold-start ad has been used, so this load doesn't show by itself.
    events->OnAdHidden.Add([self](const std::string&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->LoadAppOpen();
    });
    events->OnAdClicked.Add([self](const std::string& unit, const AdInfo& info) {
        if (AdsManager* manager = self.Get()) manager->TrackAdClick(unit, &info, kAppOpenCode, "AppOpen");
    });
    events->OnAdRevenuePaid.Add([self](const std::string& unit, const AdInfo& info) {
        if (AdsManager* manager = self.Get()) manager->TrackAdImpression(unit, &info, kAppOpenCode, "AppOpen");
    });
    events->OnAdLoaded.Add([self](const std::string&, const AdInfo&) {
        AdsManager* manager = self.Get();
        // Only the first app-open ad of a run shows by itself, at cold start, and never over
        // an unanswered consent panel: then it waits for the answer.
        if (manager == nullptr || !firstOpen || AdsConsentFirstController::AwaitingAnswer()) return;
        // Cleared before the pacing is asked: if the pacing refuses, the cold-start showing is
        // spent and later loads stay silent.
        firstOpen = false;
        manager->ShowPacedAppOpen();
    });
    LoadAppOpen();
}

// Completes the cold start together with the OnAdLoaded listener, whichever comes last. If the ad
// loaded while the panel was open, it shows from here; if it is not ready yet, firstOpen stays
// true and the listener shows it on arrival.
void AdsManager::ConsentAnswered(bool consent) {
    if (!serviceOn_) return;
    // Passed on before the show below, so the SDK knows the answer by the time the ad appears.
    AdMediation::SetHasUserConsent(consent);
    // The cold-start app-open ad held back by the consent panel shows now.
    if (firstOpen && Online() && !AdsDisabled() && AdMediation::IsAppOpenAdReady(AppOpenId)) {
        firstOpen = false;
        ShowPacedAppOpen();
    }
}

// The single path to an app-open show, for cold start and explicit requests alike. It doesn't test
// readiness, so callers make sure that an ad is loaded.
void AdsManager::ShowPacedAppOpen() {
    if (!FullScreenAllowedNow()) return;
    pacing_.NoteFullScreen(Time::RealTimeExact());
    AdMediation::ShowAppOpenAd(AppOpenId);
}

void AdsManager::LoadAppOpen() {
    if (serviceOn_ && Online() && !AdsDisabled()) AdMediation::LoadAppOpenAd(AppOpenId);
}

void AdsManager::ShowAppOpen() {
    if (!serviceOn_ || !Online() || AdsDisabled()) return;
    // Readiness comes before the pacing here too, so a request without an ad still loads one.
    if (AdMediation::IsAppOpenAdReady(AppOpenId)) {
        ShowPacedAppOpen();
    } else {
        LoadAppOpen();
    }
}

}  // namespace varn
