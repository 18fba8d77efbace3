#pragma once

#include <cstdint>

namespace varn {

// The current engine's clocks. During a physics step DeltaTime() is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float GameTime();
    static double GameTimeExact();
    static float RealTime();
    static double RealTimeExact();
    static float TimeScale();
    // Negative scales are refused with an error; 0 freezes game time and physics.
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

}  // namespace varn
