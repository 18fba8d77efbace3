#pragma once

#include "packages/car/CarController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The car package's third-person camera: it stays `distance` behind and `height` above the
// car it follows, turning with the car's heading (damped), and looks at a point `lookHeight`
// above the car. Without a car it stays where it is.
class CarChaseCamera : public Component {
    VARN_COMPONENT(CarChaseCamera)

    Ref<CarController> target;
    float distance = 6.5f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float positionDamping = 8.0f;
    float rotationDamping = 4.0f;

    void SetTarget(Ref<CarController> car);
    // Jumps straight to the resting pose behind the target.
    void SnapToTarget();

    void LateUpdate() override;

private:
    Vec3 WantedPosition(float heading) const;
    Vec3 Probed(Vec3 wanted) const;
    float heading_ = 0.0f;
    bool placed_ = false;
};

}  // namespace varn
