/*
 * Registers gvGrapplingRopeBasic under gvGrapplingRope with no fields of its own.
 */
#include "traversal/gvGrapplingRopeBasic.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(gvGrapplingRopeBasic, gvGrapplingRope) {}

}  // namespace varn
