#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/HingeJoint.h"

namespace varn {

// A car door on a hinge: held shut until a collision faster than 10 units per second lets it
// swing loose between MIN_OPEN and MAX_OPEN (the door lock button then offers the repair);
// repair() holds it shut again.
class Varn_CarDoorSystem : public Component {
    VARN_COMPONENT(Varn_CarDoorSystem)

    // The door created last.
    static Ref<Varn_CarDoorSystem> ins;

    // A collision must be faster than this (units per second) to loosen the door.
    static constexpr float kLoosenSpeed = 10.0f;
    static constexpr int kRepairSoundClip = 6;
    static constexpr int kCrashSoundClip = 7;

    float MAX_OPEN = 50.0f;
    float MIN_OPEN = 0.0f;

    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Holds the door shut (hinge limits 0..0), plays the door sound, hides the door lock button.
    void repair();
    // Lets the door swing between MIN_OPEN and MAX_OPEN.
    void Loosen();

    bool IsLoose() const { return loose_; }
    // The hinge's limits as the scene set them, taken when the door was created.
    JointLimits OriginalLimits() const { return original_; }

private:
    void SetHinge(float min, float max);

    Ref<HingeJoint> hinge_;
    JointLimits original_;
    bool loose_ = false;
};

}  // namespace varn
