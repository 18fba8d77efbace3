#pragma once

#include <cstdint>

namespace varn {

// Frame times are floats and add up slightly short (100 frames of 0.01f make 0.99999998 s),
// so a wait that is due within this much game time counts as due.
inline constexpr double kTimeTolerance = 1e-6;

// The clocks of one engine. Game time runs at the time scale; real time does not.
struct FrameTime {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace varn
