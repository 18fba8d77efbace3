#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

// The seat sequence of a drivable car, as a mission starts it (the hero boards the mission
// car) and ends it (a failed mission takes the seated figure away); the vehicles' seat
// component is one.
class CarSeat {
public:
    // The seat created last, or null while there is none.
    static CarSeat* Latest();

    virtual void EnterSeat() = 0;
    // The seated figure of each hero form.
    virtual const std::vector<ObjectRef>& SeatedFigures() const = 0;

protected:
    ~CarSeat() = default;
};

}  // namespace varn
