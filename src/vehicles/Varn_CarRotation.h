#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class CarController;
class Rigidbody;

// On each drivable car: the barrel roll after a ramp, the exit button shown only at low
// speed, and the car's own touches of a car mission: the "MissionComplete" finish (the pass
// 2 s later) and the "Cash" pickups on the route.
class Varn_CarRotation : public Component {
    VARN_COMPONENT(Varn_CarRotation)

    static constexpr float kRollStep = 6.0f;
    static constexpr float kExitShowSpeed = 6.0f;
    static constexpr float kExitBackSeconds = 5.0f;
    static constexpr int kCoinBursts = 9;

    bool CarRotation = false;
    ObjectRef ExitButton;
    float RotationAngle = 0.0f;

    void OnStart() override;
    void PhysicsUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // The car route passed.
    void CompleteRoute();
    void ShowExit();

private:
    void Roll();
    bool HoldingExitBack() const;
    void Finish();
    void Collect(SceneObject& cash);
    Ref<CarController> controller_;
    Ref<Rigidbody> body_;
    bool passing_ = false;
};

}  // namespace varn
