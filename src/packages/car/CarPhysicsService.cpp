/*
 * Holds references to cars and passes each physics step on to them in list order. Add and Remove
 * maintain the list, which CarDashboard also reads to pick a car.
 */
#include "packages/car/CarPhysicsService.h"

#include <algorithm>

#include "packages/car/CarController.h"
#include "platform/engine/Engine.h"

namespace varn {

CarPhysicsService::CarPhysicsService() {
    cars_.reserve(16);
}

CarPhysicsService& CarPhysicsService::Current() {
    return Engine::Current().Service<CarPhysicsService>();
}

void CarPhysicsService::Add(CarController& car) {
    const Ref<CarController> ref(&car);
    if (std::find(cars_.begin(), cars_.end(), ref) == cars_.end()) cars_.push_back(ref);
}

void CarPhysicsService::Remove(CarController& car) {
    const Ref<CarController> ref(&car);
    // Entries whose car no longer exists are dropped in the same pass; PhysicsStep skips any still
    // listed.
    std::erase_if(cars_, [&](const Ref<CarController>& entry) { return entry == ref || !entry; });
}

void CarPhysicsService::PhysicsStep(float fixedDeltaTime) {
    // Index, not iterate: a car's step may disable another car.
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        if (CarController* car = cars_[i].Get()) car->StepPhysics(fixedDeltaTime);
    }
}

}  // namespace varn
