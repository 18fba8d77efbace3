/*
 * Enters a light in its object's RenderWorld when enabled and takes it out when disabled, and
 * lists the light's settings as named fields for the reflection system.
 */
#include "platform/render/Light.h"

#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {

void Light::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
}
void Light::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
}

VARN_REGISTER(Light, Component) {
    type.Field("type", &Light::type);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("spotAngle", &Light::spotAngle);
    type.Field("castShadows", &Light::castShadows);
}

}  // namespace varn
