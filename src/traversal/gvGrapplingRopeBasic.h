#pragma once

#include "traversal/gvGrapplingRope.h"

namespace varn {

// The rope of a hero without weapons: the grappling rope as it is.
class gvGrapplingRopeBasic : public gvGrapplingRope {
    VARN_COMPONENT(gvGrapplingRopeBasic)
};

}  // namespace varn
