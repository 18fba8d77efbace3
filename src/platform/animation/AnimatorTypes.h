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

// What a state shows the body doing, for whoever draws it (the desktop client's models pose
// from it). It says nothing to the game's rules, which go by state names and parameters as
// before; a state nobody gave one is None and drawn as standing, or walking by its speed.
enum class AnimatorPose : unsigned char {
    None,
    Idle,
    // On its feet: standing, walking or running as fast as the body moves.
    Locomotion,
    Run,
    Crouch,
    Jump,
    // In the air: rising (drawn as the jump) or falling, by the vertical velocity.
    Airborne,
    Roll,
    Ladder,
    Parachute,
    RopeAim,
    RopeThrow,
    RopePull,
    Swim,
    Drive,
    Ride,
    PhoneUp,
    Attack,
    Hit,
    Dead,
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

const char* AnimatorParameterTypeName(AnimatorParameterType type);
const char* AvatarIKGoalName(AvatarIKGoal goal);

}  // namespace varn
