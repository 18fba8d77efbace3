/*
 * Turns the opening of a panel into one rewarded-ad request. OnEnable reads the saved reward
 * number, passes it to RewardedVideoAdz::RequestByNumber and deactivates its own object, which
 * leads to OnDisable. In the open world the two methods form a pair that stops and restarts the
 * world manager's countdown.
 */
#include "services/RewardedLoadingAds.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/GameHooks.h"
#include "services/LoadingPanelLayout.h"
#include "services/RewardedVideoAdz.h"

namespace varn {

Ref<RewardedLoadingAds> RewardedLoadingAds::ins;

VARN_REGISTER(RewardedLoadingAds, Component) {
    type.Instance(&RewardedLoadingAds::ins);
    type.Field("SliderBar", &RewardedLoadingAds::SliderBar);
    type.Field("loadingTxt", &RewardedLoadingAds::loadingTxt);
    type.Field("Loading_Time", &RewardedLoadingAds::Loading_Time);
    type.Field("Game", &RewardedLoadingAds::Game);
    type.Field("mediation", &RewardedLoadingAds::mediation);
    type.Field("chkreward", &RewardedLoadingAds::chkreward);
    type.Field("once", &RewardedLoadingAds::once);
}

void RewardedLoadingAds::OnEnable() {
    ins = Ref<RewardedLoadingAds>(this);
    // The stop has to come before the SetActive(false) calls below, since closing the panel sends
    // the matching start from OnDisable.
    if (Game) GameHooks::Call("RewardedLoadingAds", "VarnManager", "RewardCounterStop");
    Time::SetTimeScale(1.0f);
    mediation = AdsManager::instance;
    // Without an ad wrapper the panel closes with no request, so no reward is given on this path.
    if (!mediation) {
        Object().SetActive(false);
        return;
    }
    chkreward = keys::Read(keys::RewardNo);
    // Numbers 8 and 9 are HeroTexture and FreeCoin, whose rewards go to the same selection screen;
    // its reward object is hidden before the request.
    if (chkreward == 8 || chkreward == 9) {
        GameHooks::HideObjectField("RewardedLoadingAds", "Varn_SquirrelSelection", "RewardConvas");
    }
    // The result is ignored: a number outside 1 to 16 requests nothing and the panel closes all
    // the same.
    if (RewardedVideoAdz* requests = RewardedVideoAdz::ins.Get()) requests->RequestByNumber(chkreward);
    Object().SetActive(false);
    once = true;
}

void RewardedLoadingAds::OnDisable() {
    if (Game) GameHooks::Call("RewardedLoadingAds", "VarnManager", "RewardCounterStart");
}

RewardedLoadingAds& RewardedLoadingAds::CreatePanel(SceneObject* parent, bool game) {
    LoadingPanelLayout layout = LoadingPanelLayout::Build("RewardedLoading", parent, 80, "Loading...");
    RewardedLoadingAds& loading = layout.panel->AddComponent<RewardedLoadingAds>();
    loading.SliderBar = Ref<Slider>(layout.bar);
    loading.loadingTxt = Ref<Text>(layout.label);
    // OnEnable reads this flag, so it is set while the panel is still inactive.
    loading.Game = game;
    return loading;
}

}  // namespace varn
