#pragma once

namespace varn {

// The roles of a humanoid skeleton. Animator::GetBoneTransform finds a role's bone as
// the first descendant of the animator's object (depth first, in child order) whose
// name is the role's name as written here ("Hips", "LeftHand", "RightFoot", ...),
// unless the animator was given another name for the role.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    Jaw,
    LeftEye,
    RightEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::RightToes) + 1;

// The default object name of a role; "" for a value outside the enumeration.
const char* HumanBoneName(HumanBone bone);

}  // namespace varn
