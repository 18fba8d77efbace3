/*
 * Enabling the component starts a coroutine that waits Timer seconds without blocking the frame,
 * then deactivates the whole object.
 */
#include "animalmode/CoinHandler.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

VARN_REGISTER(CoinHandler, Component) {
    type.Field("Timer", &CoinHandler::Timer);
}

void CoinHandler::OnEnable() {
    StartSequence(HideLater());
}

Sequence CoinHandler::HideLater() {
    co_await WaitSeconds(Timer);
    Object().SetActive(false);
}

}  // namespace varn
