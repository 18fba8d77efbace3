/*
 * Makes the surface component and its material available to reflection by name.
 */
#include "missions/ImpactSurface.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(ImpactSurface, Component) {
    type.Field("material", &ImpactSurface::material);
}

}  // namespace varn
