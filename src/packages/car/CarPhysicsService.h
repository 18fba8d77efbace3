#pragma once

#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace varn {

class CarController;

// Steps every enabled car once per physics step, after all components' PhysicsUpdate, so
// that whatever other components set on a car's inputs during their PhysicsUpdate is seen
// in the same step whatever order they run in.
class CarPhysicsService : public EngineService {
public:
    CarPhysicsService();
    static CarPhysicsService& Current();

    void Add(CarController& car);
    void Remove(CarController& car);
    // The enabled cars, in the order they were enabled.
    const std::vector<Ref<CarController>>& Cars() const { return cars_; }

    void PhysicsStep(float fixedDeltaTime) override;

private:
    std::vector<Ref<CarController>> cars_;
};

}  // namespace varn
