/*
 * Activates the target from this component's own start, and does nothing when the reference yields
 * no object.
 */
#include "scenes/FrontEndStartActivator.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void FrontEndStartActivator::OnStart() {
    if (SceneObject* shown = target.Get()) shown->SetActive(true);
}

VARN_REGISTER(FrontEndStartActivator, Component) {
    type.Field("target", &FrontEndStartActivator::target);
}

}  // namespace varn
