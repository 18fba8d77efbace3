#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class CarController;
class Rigidbody;
class VarnManager;

// The stunts of a drivable car: the barrel roll a ramp starts (6 degrees of roll a physics
// step at time scale 1, then upright with the heading kept and the exit control back 5 s
// later), the exit button shown only below 6 on the dashboard, the finish of a car mission and
// the money pick-ups along the streets.
class Varn_CarRotation : public Component {
    VARN_COMPONENT(Varn_CarRotation)

    static constexpr float kRollStep = 6.0f;
    static constexpr float kRollEnd = 359.0f;
    static constexpr float kExitBackDelay = 5.0f;
    static constexpr int kExitSpeed = 6;
    static constexpr float kMissionCompleteDelay = 2.0f;
    static constexpr int kMissionReward = 100;
    static constexpr int kCashReward = 10;

    // Barrel roll in progress (set by the ramps).
    bool CarRotation = false;
    ObjectRef ExitButton;
    // Roll so far, degrees.
    float RotationAngle = 0.0f;

    void OnStart() override;
    void PhysicsUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // Timed steps, reached by name from delayed calls.
    void ShowCarExit();
    void CompleteMission();

private:
    void Roll();
    bool HoldingExitBack() const;
    void MissionFinish();
    void PickUpCash(SceneObject& cash);

    Ref<CarController> controller_;
    Ref<Rigidbody> body_;
};

}  // namespace varn
