/*
 * Sets up the service components on a few named objects, then a canvas with the panels they open.
 * The components come without further setup here; the links between them are left to their own
 * code and to lookups by name.
 */
#include "scenes/ServicesTestScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ServicesProbe.h"
#include "services/FirebaseEventHandler.h"
#include "services/FirebaseHandler.h"
#include "services/InterstitialMatching.h"
#include "services/LoadInterstitial.h"
#include "services/RewardPref.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"
#include "services/Show_Interstitial.h"

namespace varn {

void ServicesTestScene::Build(Engine& engine) {
    SceneObject& analytics = engine.CreateObject("Analytics");
    analytics.AddComponent<FirebaseHandler>();
    analytics.AddComponent<FirebaseEventHandler>();

    // The reward request, the reward payout preferences and the interstitial loader share this one
    // object.
    SceneObject& rewards = engine.CreateObject("RewardedAds");
    rewards.AddComponent<RewardedVideoAdz>();
    rewards.AddComponent<RewardPref>();
    rewards.AddComponent<LoadInterstitial>();
    engine.CreateObject("Probe").AddComponent<ServicesProbe>();
    engine.CreateObject("InterstitialTrigger").AddComponent<Show_Interstitial>();

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    RewardedLoadingAds::CreatePanel(&canvas, /*game=*/false);
    RewardedLoadingAds& game = RewardedLoadingAds::CreatePanel(&canvas, /*game=*/true);
    // Gives the second panel a name of its own, so that ServicesProbe's search for
    // "RewardedLoading" cannot land on it.
    game.Object().SetName("GameRewardedLoading");
    InterstitialMatching::CreatePanel(&canvas);
}

}  // namespace varn
