/*
 * Registers the spring's settings with reflection by name, together with currentDistance, which is
 * a measured result rather than a setting.
 */
#include "platform/physics/SpringJoint.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(SpringJoint, Joint) {
    type.Field("spring", &SpringJoint::spring);
    type.Field("damper", &SpringJoint::damper);
    type.Field("minDistance", &SpringJoint::minDistance);
    type.Field("maxDistance", &SpringJoint::maxDistance);
    type.Field("currentDistance", &SpringJoint::currentDistance);
}

}  // namespace varn
