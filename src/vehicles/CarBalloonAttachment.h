#pragma once

#include <vector>

#include "missions/BalloonTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace varn {

class Rigidbody;

// Balloons tied one by one to a car: at `maxBalloons` the car is lifted for 4 s, then the
// balloons vanish, the body gets back the values it had when this component was created,
// and the car is taken away for 5 s and brought back, ready to collect balloons again.
class CarBalloonAttachment : public Component, public BalloonTarget {
    VARN_COMPONENT(CarBalloonAttachment)

    static constexpr float kLiftSeconds = 4.0f;
    static constexpr float kAwaySeconds = 5.0f;

    PrefabRef balloonTemplate;
    Ref<Rigidbody> carRigidbody;
    int maxBalloons = 2;
    int currentBalloonCount = 0;
    std::vector<ObjectRef> attachedBalloons;
    bool isFlying = false;
    float originalMass = 0.0f;
    float originalDrag = 0.0f;
    float originalAngularDrag = 0.0f;
    bool originalUseGravity = true;
    bool originalIsKinematic = false;

    void OnCreate() override;
    // A car taken away (by the traffic, a mission, a respawn) lets its balloons go; taken away
    // in mid-lift it also gets its body's own values back.
    void OnDisable() override;

    bool IsPerson() const override { return false; }
    void AddBalloon() override;
    // Brings the car back after it was taken away.
    void ComeBack();

private:
    Sequence Lift();
    void DropBalloons();
    void RestoreBody();
};

}  // namespace varn
