/*
 * Turns a role into its default object name by using the enum's value as a table index.
 */
#include "platform/animation/HumanBone.h"

namespace varn {

namespace {
// Must stay in the order of HumanBone.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "Hips",          "Spine",         "Chest",        "UpperChest",   "Neck",         "Head",     "Jaw",
    "LeftEye",       "RightEye",      "LeftShoulder", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightShoulder",
    "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",    "RightToes",
};
}  // namespace

const char* HumanBoneName(HumanBone bone) {
    // A cast can carry any integer, so both ends are checked.
    int index = static_cast<int>(bone);
    return index >= 0 && index < kHumanBoneCount ? kBoneNames[index] : "";
}

}  // namespace varn
