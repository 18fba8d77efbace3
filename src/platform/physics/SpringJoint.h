#pragma once

#include "platform/physics/Joint.h"

namespace varn {

// Keeps the distance between the anchor and the connected anchor between minDistance and
// maxDistance: inside that range it pulls on nothing; outside it pulls back with `spring`
// per unit of excess, damped by `damper` per unit of separating speed.
class SpringJoint : public Joint {
    VARN_COMPONENT(SpringJoint)

    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // Read back after every physics step.
    float currentDistance = 0.0f;

    Kind JointKind() const override { return Kind::Spring; }
};

}  // namespace varn
