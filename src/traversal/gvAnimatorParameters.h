/*
 * Hashes the traversal parameter names at compile time, so writers can pass an int instead of a
 * string. Each string must equal the name HeroAnimatorController declares, letter for letter,
 * because a different spelling gives the id of another parameter.
 */
#pragma once

#include "platform/animation/AnimatorTypes.h"

namespace varn {

// Identifiers of the animator parameters the traversal layers write.
class gvAnimatorParameters {
public:
    static constexpr int AnimationSpeed = AnimatorHash("AnimationSpeed");
    static constexpr int HorizontalInput = AnimatorHash("HorizontalInput");
    static constexpr int VerticalInput = AnimatorHash("VerticalInput");
    static constexpr int MoveSet_ID = AnimatorHash("MoveSet_ID");
    static constexpr int HorizontalVelocity = AnimatorHash("HorizontalVelocity");
    static constexpr int IgnoreFalling = AnimatorHash("IgnoreFalling");
    static constexpr int IgnoreGravity = AnimatorHash("IgnoreGravity");
    static constexpr int FlipAnimation = AnimatorHash("FlipAnimation");
};

}  // namespace varn
