/*
 * Forwards a new maximum health to the base, then sends the same value to listeners.
 */
#include "traversal/gvHealthController.h"

#include "platform/engine/Reflect.h"

namespace varn {

void gvHealthController::ChangeMaxHealth(int value) {
    HealthComponent::ChangeMaxHealth(value);
    onChangeMaxHealth.Invoke(static_cast<float>(value));
}

VARN_REGISTER(gvHealthController, HealthComponent) {}

}  // namespace varn
