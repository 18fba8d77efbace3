#pragma once

#include "packages/car/CarController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace varn {

// The speed display of the car package. It shows the speed of `car`, or while that is not
// set (or not active) of the first enabled car whose engine runs, as a whole number of km/h
// in `speedText` (the Text on its own object when not set). `speed` is the number shown.
class CarDashboard : public Component {
    VARN_COMPONENT(CarDashboard)

    // The display the game reaches: the one activated last.
    static Ref<CarDashboard> instance;

    Ref<CarController> car;
    Ref<Text> speedText;
    int speed = 0;

    CarController* ShownCar() const;

    void OnCreate() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(int value);
};

}  // namespace varn
