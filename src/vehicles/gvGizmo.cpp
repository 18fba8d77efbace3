/*
 * Registers the marker's colour and radius under their names.
 */
#include "vehicles/gvGizmo.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(gvGizmo, Component) {
    type.Field("color", &gvGizmo::color);
    type.Field("radius", &gvGizmo::radius);
}

}  // namespace varn
