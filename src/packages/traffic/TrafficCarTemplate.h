#pragma once

#include <array>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Vec3.h"

namespace varn {

// The look of one traffic car model.
struct TrafficCarLook {
    // Name of the car's first child (the body model); the game reads the model from it.
    std::string modelName;
    Color color = Color::White();
    Vec3 size{2.0f, 1.4f, 4.4f};
};

// The models of the city's traffic, in catalogue order.
const std::array<const char*, 6>& TrafficCarModelNames();

// A traffic car template: a root tagged "carsnatch" with a trigger volume a little larger
// than the car (what a pedestrian or the hero touches to take it over), a kinematic body and
// the TrafficCar state; its first child is the body model named after the look, with a solid
// box and a mesh; its second child "Driver" is the driver figure.
PrefabRef MakeTrafficCarTemplate(const TrafficCarLook& look);

}  // namespace varn
