/*
 * Names the hinge's axis, limit and angle fields for reflection, with Joint given as the base
 * type.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(HingeJoint, Joint) {
    type.Field("axis", &HingeJoint::axis);
    type.Field("useLimits", &HingeJoint::useLimits);
    type.Field("limitMin", &HingeJoint::limitMin);
    type.Field("limitMax", &HingeJoint::limitMax);
    type.Field("angle", &HingeJoint::angle);
}

}  // namespace varn
