/*
 * Maps animator enum values to fixed text for messages. The strings are literals, so callers may
 * keep the pointers and must not free them. A value outside the enum, such as one cast from an
 * int, falls past the switch and gives "unknown".
 */
#include "platform/animation/AnimatorTypes.h"

namespace varn {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "unknown";
}

const char* AvatarIKGoalName(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return "LeftFoot";
        case AvatarIKGoal::RightFoot:
            return "RightFoot";
        case AvatarIKGoal::LeftHand:
            return "LeftHand";
        case AvatarIKGoal::RightHand:
            return "RightHand";
    }
    return "unknown";
}

}  // namespace varn
