#pragma once

#include <cstdint>
#include <string_view>

namespace varn {

// The identifier of a parameter, state, tag or layer name: the 32-bit FNV-1a hash of
// its bytes, read as a signed int. Stable across runs and builds, so classes may keep
// hashes in static constants.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// How a transition condition tests its parameter. If and IfNot are for bools and
// triggers; the others for ints and floats (Equals and NotEqual compare floats exactly).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// Which clock drives an animator: game time (stops at time scale 0) or real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

const char* AnimatorParameterTypeName(AnimatorParameterType type);
const char* AvatarIKGoalName(AvatarIKGoal goal);

}  // namespace varn
