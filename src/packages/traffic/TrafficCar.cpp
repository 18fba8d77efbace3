/*
 * Registers the traffic car's state with the reflection system; the driving logic that reads and
 * writes it is in TrafficSystem.
 */
#include "packages/traffic/TrafficCar.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(TrafficCar, Component) {
    type.Field("lane", &TrafficCar::lane);
    type.Field("progress", &TrafficCar::progress);
    type.Field("currentSpeed", &TrafficCar::currentSpeed);
    type.Field("driving", &TrafficCar::driving);
    type.Field("cooldown", &TrafficCar::cooldown);
}

}  // namespace varn
