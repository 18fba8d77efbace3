/*
 * Looks up the AdsManager on the component's own object at creation and keeps the reference in
 * mediation.
 */
#include "services/LoadInterstitial.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "services/AdsManager.h"

namespace varn {

VARN_REGISTER(LoadInterstitial, Component) {
    type.Field("mediation", &LoadInterstitial::mediation);
}

void LoadInterstitial::OnCreate() {
    mediation = Ref<AdsManager>(Object().GetComponent<AdsManager>());
}

}  // namespace varn
