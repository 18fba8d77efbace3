/*
 * Removes the object in two equal waits, a delayed call that hides it and then a delayed
 * destruction.
 */
#include "missions/DeadTime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void DeadTime::OnStart() {
    Invoke("wait", LifeTime);
}

void DeadTime::wait() {
    Object().SetActive(false);
    // Hiding runs OnDisable, which cancels pending calls, so the second wait belongs to the
    // engine: 3 + 3 = 6 s by default.
    Object().OwnerEngine().Destroy(Object(), LifeTime);
}

void DeadTime::OnDisable() {
    CancelInvoke();
}

VARN_REGISTER(DeadTime, Component) {
    type.Field("LifeTime", &DeadTime::LifeTime);
    type.Operation("wait", &DeadTime::wait);
}

}  // namespace varn
