#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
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
    // Radians per second about the hinge that a loosening blow gives the door.
    static constexpr float kKnockOpenSpeed = 4.0f;

    float MAX_OPEN = 50.0f;
    float MIN_OPEN = 0.0f;

    void OnCreate() override;
    // A door put away with its car goes back to its shut pose: the hinge counts its angle from
    // the pose it has when it next starts acting.
    void OnDisable() override;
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
    void KnockOpen();

    Ref<HingeJoint> hinge_;
    JointLimits original_;
    Vec3 shutPosition_;
    Quat shutRotation_;
    bool loose_ = false;
};

}  // namespace varn
