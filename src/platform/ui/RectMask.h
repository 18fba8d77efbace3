#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Clips everything under its object to the object's rectangle: outside it nothing is
// drawn and nothing catches the pointer (a scroll view's viewport).
class RectMask : public Component {
    VARN_COMPONENT(RectMask)
};

}  // namespace varn
