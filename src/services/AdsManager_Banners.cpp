/*
 * Places the small on-screen ads: creates, shows, hides and moves them through AdMediation. Each
 * slot follows the same path: its Initialize method registers load listeners and then creates the
 * ad, the listeners switch a flag on or off, and the show methods do nothing while that flag is
 * off. The flags isBannerShowing, isBannerShowing2 and isMRecShowing thus record a load result,
 * not visibility, and hiding does not clear them. The two banners share their create and show
 * code, while the medium rectangle has its own.
 */
#include "packages/ads/AdMediation.h"
#include "services/AdsManager.h"

// Banner 1, banner 2 and the medium rectangle. A banner is only shown while its slot has
// loaded an ad; right after creation the load has not completed yet, so the show that follows
// it shows nothing unless an earlier banner of the slot had loaded.

namespace varn {

// The flag is a pointer to member, so one function serves both banners: banner 1 passes
// isBannerShowing, banner 2 isBannerShowing2. The callbacks hold a Ref and test Get(), because the
// SDK may call them after the manager is gone. Without a banner channel nothing here sets the
// flag, which starts false, so the show methods keep returning early.
void AdsManager::ListenForBannerLoad(BannerFlag flag, OneShotListeners& listeners) {
    AdFormatEvents* events = AdMediation::Banner();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    OneShotListeners::Replace(events->OnAdLoaded, listeners.loaded, [self, flag](const std::string&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->*flag = true;
    });
    OneShotListeners::Replace(events->OnAdLoadFailed, listeners.loadFailed,
                              [self, flag](const std::string&, const AdErrorInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->*flag = false;
                              });
}

// The unit is created first, so that the two settings apply to an existing banner. `second`
// selects the public show method, which supplies the slot's own flag, ad type code and listeners.
void AdsManager::CreateBanner(const std::string& unit, AdViewPosition position, bool showAtOnce, bool second) {
    if (!serviceOn_) return;
    AdMediation::CreateBanner(unit, position);
    AdMediation::SetBannerExtraParameter(unit, "adaptive_banner", "true");
    AdMediation::SetBannerBackgroundColor(unit, Color::Black());
    if (!showAtOnce) return;
    if (second) {
        ShowSmallBanner2();
    } else {
        ShowSmallBanner();
    }
}

// Common path of both show methods. A call stopped by a gate is not remembered: the caller has to
// ask again once the banner has loaded or the network is back.
void AdsManager::ShowBanner(const std::string& unit, bool loaded, int code, const char* adName,
                            OneShotListeners& listeners) {
    if (!serviceOn_ || !Online() || AdsDisabled() || !loaded) return;
    // The show comes before the channel test, so without an event channel the banner is still
    // requested but its clicks and revenue go untracked.
    AdMediation::ShowBanner(unit);
    AdFormatEvents* events = AdMediation::Banner();
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    // The callbacks outlive this call, so they carry their own copy of the name instead of the
    // caller's pointer.
    std::string name = adName;
    // Each show replaces the slot's waiting listeners, so repeated shows do not stack them and
    // report one click several times.
    OneShotListeners::Replace(events->OnAdClicked, listeners.clicked,
                              [self, code, name](const std::string& clicked, const AdInfo& info) {
                                  OppenApp_Not_Shown = true;
                                  if (AdsManager* manager = self.Get())
                                      manager->TrackAdClick(clicked, &info, code, name);
                              });
    OneShotListeners::Replace(events->OnAdRevenuePaid, listeners.revenuePaid,
                              [self, code, name](const std::string& paid, const AdInfo& info) {
                                  if (AdsManager* manager = self.Get())
                                      manager->TrackAdImpression(paid, &info, code, name);
                              });
}

// ---------------------------------------------------------------- banner 1

void AdsManager::InitializeSmallBanner() {
    if (!serviceOn_) return;
    // Listening starts before the banner is created, so the load result cannot arrive with nobody
    // waiting for it.
    ListenForBannerLoad(&AdsManager::isBannerShowing, bannerListeners_);
    LoadSmallBanner();
}

void AdsManager::LoadSmallBanner() {
    CreateBanner(BannerId, _BannerPosition, isShowBanner, false);
}

void AdsManager::ShowSmallBanner() {
    ShowBanner(BannerId, isBannerShowing, kBannerCode, "BannerAd", bannerListeners_);
}

void AdsManager::HideSmallBanner() {
    if (serviceOn_) AdMediation::HideBanner(BannerId);
}

// The final show passes the usual gates: offline, with ads disabled or with nothing loaded, the
// banner gets its new position but stays hidden. When the gates pass, a banner that was hidden
// before the call becomes visible.
void AdsManager::ResetBannerPos(AdViewPosition position) {
    if (!serviceOn_) return;
    HideSmallBanner();
    AdMediation::UpdateBannerPosition(BannerId, position);
    ShowSmallBanner();
}

// ---------------------------------------------------------------- banner 2

void AdsManager::InitializeSmallBanner2() {
    if (!serviceOn_) return;
    ListenForBannerLoad(&AdsManager::isBannerShowing2, banner2Listeners_);
    LoadSmallBanner2();
}

void AdsManager::LoadSmallBanner2() {
    CreateBanner(BannerId2, _BannerPosition2, isShowBanner2, true);
}

void AdsManager::ShowSmallBanner2() {
    ShowBanner(BannerId2, isBannerShowing2, kBanner2Code, "BannerAd2", banner2Listeners_);
}

void AdsManager::HideSmallBanner2() {
    if (serviceOn_) AdMediation::HideBanner(BannerId2);
}

void AdsManager::ResetBannerPos2(AdViewPosition position) {
    if (!serviceOn_) return;
    HideSmallBanner2();
    AdMediation::UpdateBannerPosition(BannerId2, position);
    ShowSmallBanner2();
}

// ---------------------------------------------------------------- medium rectangle

void AdsManager::InitializeMediumBanner() {
    if (!serviceOn_) return;
    AdFormatEvents* events = AdMediation::MRec();
    // Here a missing channel also means that the rectangle is not created, because the load is the
    // last step of this method.
    if (events == nullptr) return;
    Ref<AdsManager> self(this);
    OneShotListeners::Replace(events->OnAdLoaded, mrecListeners_.loaded, [self](const std::string&, const AdInfo&) {
        if (AdsManager* manager = self.Get()) manager->isMRecShowing = true;
    });
    OneShotListeners::Replace(events->OnAdLoadFailed, mrecListeners_.loadFailed,
                              [self](const std::string&, const AdErrorInfo&) {
                                  if (AdsManager* manager = self.Get()) manager->isMRecShowing = false;
                              });
    // Click and revenue listeners are registered at start-up, since ShowMediumBanner adds none.
    OneShotListeners::Replace(events->OnAdClicked, mrecListeners_.clicked,
                              [self](const std::string& unit, const AdInfo& info) {
                                  OppenApp_Not_Shown = true;
                                  if (AdsManager* manager = self.Get())
                                      manager->TrackAdClick(unit, &info, kMRecCode, "MRecBannerAd");
                              });
    OneShotListeners::Replace(events->OnAdRevenuePaid, mrecListeners_.revenuePaid,
                              [self](const std::string& unit, const AdInfo& info) {
                                  if (AdsManager* manager = self.Get())
                                      manager->TrackAdImpression(unit, &info, kMRecCode, "MRecBannerAd");
                              });
    LoadMediumBanner();
}

void AdsManager::LoadMediumBanner() {
    if (serviceOn_) AdMediation::CreateMRec(MRecId, _MRecPosition);
}

void AdsManager::ShowMediumBanner() {
    if (serviceOn_ && Online() && !AdsDisabled() && isMRecShowing) AdMediation::ShowMRec(MRecId);
}

// Needs the load flag, whereas the small banners are hidden without testing theirs.
void AdsManager::HideMediumBanner() {
    if (serviceOn_ && isMRecShowing) AdMediation::HideMRec(MRecId);
}

// The position is sent even when no ad has loaded; the hide and the show around it then do
// nothing.
void AdsManager::ResetMediumBannerPos(AdViewPosition position) {
    if (!serviceOn_) return;
    HideMediumBanner();
    AdMediation::UpdateMRecPosition(MRecId, position);
    ShowMediumBanner();
}

bool AdsManager::IsMediumBannerReady() const {
    return isMRecShowing;
}

}  // namespace varn
