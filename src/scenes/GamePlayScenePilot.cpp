/*
 * LateUpdate shows the pilot figure exactly while a HelicopterController on this object exists and
 * is enabled; it does nothing without a figure, and calls SetActive only on a change.
 */
#include "scenes/GamePlayScenePilot.h"

#include "packages/flight/HelicopterController.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void GamePlayScenePilot::LateUpdate() {
    SceneObject* figure = pilot.Get();
    if (figure == nullptr) return;
    const auto* flight = Object().GetComponent<HelicopterController>();
    const bool flown = flight != nullptr && flight->Enabled();
    if (figure->ActiveSelf() != flown) figure->SetActive(flown);
}

VARN_REGISTER(GamePlayScenePilot, Component) {
    type.Field("pilot", &GamePlayScenePilot::pilot);
}

}  // namespace varn
