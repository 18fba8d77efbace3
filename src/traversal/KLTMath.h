#pragma once

namespace varn {

// Number helpers of the traversal package.
class KLTMath {
public:
    // Maps value from [inMin, inMax] onto [outMin, outMax] without clamping, so values outside
    // the input range land outside the output range. An empty input range (inMin == inMax)
    // divides by zero and gives an infinity or NaN.
    static float Remap(float value, float inMin, float inMax, float outMin, float outMax);

    // Rounds to `digits` decimal places, ties to even, computed on the value widened to
    // double: Round(0.125f, 2) == 0.12f, while 0.135f (just above 0.135 as a float) gives
    // 0.14f. digits outside 0..15 are clamped into it with a warning.
    static float Round(float value, int digits);
};

}  // namespace varn
