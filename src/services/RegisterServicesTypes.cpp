/*
 * Brings the component types of the services layer into the engine's type system in one call. The
 * key and package types go first, then the static type of each service component, and last the
 * class-state resets.
 */
#include "services/RegisterServicesTypes.h"

#include "keys/RegisterKeysTypes.h"
#include "packages/RegisterPackageTypes.h"
#include "platform/engine/ClassStateRegistry.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"
#include "services/FirebaseEventHandler.h"
#include "services/FirebaseHandler.h"
#include "services/InterstitialMatching.h"
#include "services/LoadInterstitial.h"
#include "services/RemoteConfigurationSetting.h"
#include "services/RewardPref.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"
#include "services/Show_Interstitial.h"

namespace varn {

void RegisterServicesTypes() {
    RegisterKeysTypes();
    RegisterPackageTypes();
    AdsConsentFirstController::StaticType();
    AdsManager::StaticType();
    FirebaseEventHandler::StaticType();
    FirebaseHandler::StaticType();
    InterstitialMatching::StaticType();
    LoadInterstitial::StaticType();
    RemoteConfigurationSetting::StaticType();
    RewardPref::StaticType();
    RewardedLoadingAds::StaticType();
    RewardedVideoAdz::StaticType();
    Show_Interstitial::StaticType();
    // Only these two classes hand the registry a reset function here; registering their type alone
    // does not add it, so both lines are needed for each.
    ClassStateRegistry::Add(&AdsConsentFirstController::ResetClassState);
    ClassStateRegistry::Add(&AdsManager::ResetClassState);
}

}  // namespace varn
