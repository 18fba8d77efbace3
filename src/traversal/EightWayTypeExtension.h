#pragma once

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "traversal/gv8WayType.h"

namespace varn {

// Reads a movement input as one of eight directions. A component counts as full at 0.5 or
// more and as centred strictly inside +-0.25; an input in the band between (0.3, 0.3) has
// no direction. The 3D forms read x and z.
class EightWayTypeExtension {
public:
    static gv8WayType Get8WayType(Vec2 input);
    static gv8WayType Get8WayType(Vec3 input);
    // Each component to 1, -1 or 0 by its sign (x and y; x and z for the 3D form, whose y is
    // kept).
    static Vec2 ClampInput(Vec2 input);
    static Vec3 ClampInput(Vec3 input);
};

}  // namespace varn
