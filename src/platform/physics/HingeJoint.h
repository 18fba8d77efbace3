#pragma once

#include "platform/physics/Joint.h"

namespace varn {

// A range of hinge angles in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// Lets its body turn about one axis through the anchor. The angle is measured from the pose
// the two bodies had when the hinge started acting, positive the way Quat::AngleAxis turns
// about the axis. With limits on, min == max holds the hinge at that angle.
class HingeJoint : public Joint {
    VARN_COMPONENT(HingeJoint)

    // In this object's frame.
    Vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float limitMin = 0.0f;
    float limitMax = 0.0f;
    // Read back after every physics step, in degrees.
    float angle = 0.0f;

    JointLimits Limits() const { return {limitMin, limitMax}; }
    void SetLimits(JointLimits limits) {
        limitMin = limits.min;
        limitMax = limits.max;
    }
    Kind JointKind() const override { return Kind::Hinge; }
};

}  // namespace varn
