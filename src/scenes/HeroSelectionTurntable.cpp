/*
 * Adds to its own angle each frame and sets the object's local rotation from it.
 */
#include "scenes/HeroSelectionTurntable.h"

#include <cmath>

#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void HeroSelectionTurntable::Update() {
    // Wrapping keeps the angle small, so float precision does not fade over time.
    angle_ = std::fmod(angle_ + degreesPerSecond * Time::DeltaTime(), 360.0f);
    Object().GetTransform().SetLocalRotation(Quat::Euler(0.0f, angle_, 0.0f));
}

VARN_REGISTER(HeroSelectionTurntable, Component) {
    type.Field("degreesPerSecond", &HeroSelectionTurntable::degreesPerSecond);
}

}  // namespace varn
