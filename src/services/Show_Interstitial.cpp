/*
 * Passes interstitial requests to the AdsManager captured at creation, and drops them when no
 * manager is found or the RemoveAds key reads 1.
 */
#include "services/Show_Interstitial.h"

#include "keys/PrefKeys.h"
#include "platform/app/Network.h"
#include "platform/engine/Reflect.h"
#include "services/AdsManager.h"

namespace varn {

VARN_REGISTER(Show_Interstitial, Component) {
    type.Field("mediation", &Show_Interstitial::mediation);
    type.Operation("ShowInterStitial", &Show_Interstitial::ShowInterStitial);
}

void Show_Interstitial::OnCreate() {
    mediation = AdsManager::instance;
}

// Closing also needs a connection; the ShowInterStitial operation leaves that check out and asks
// the manager even when offline.
void Show_Interstitial::OnDisable() {
    AdsManager* wrapper = mediation.Get();
    if (wrapper != nullptr && Network::IsOnline() && keys::Read(keys::RemoveAds) != 1) wrapper->ShowInterstitial();
}

void Show_Interstitial::ShowInterStitial() {
    AdsManager* wrapper = mediation.Get();
    if (wrapper != nullptr && keys::Read(keys::RemoveAds) != 1) wrapper->ShowInterstitial();
}

}  // namespace varn
