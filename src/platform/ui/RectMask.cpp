/*
 * Registers RectMask as a Component, with no fields to reflect.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(RectMask, Component) {}

}  // namespace varn
