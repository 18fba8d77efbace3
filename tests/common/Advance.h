#pragma once

namespace varn {
class Engine;
}

namespace varn::test {

// The frame most tests step by: the game's 60 frames a second.
inline constexpr float kTestFrame = 1.0f / 60.0f;

// Steps `count` frames of `frame` seconds of game time each.
void AdvanceFrames(Engine& engine, int count, float frame = kTestFrame);

// Steps the engine through `seconds` of game time in frames of `frame` seconds: the nearest
// whole number of frames, so that a test reads in seconds and stays deterministic.
void AdvanceSeconds(Engine& engine, double seconds, float frame = kTestFrame);

}  // namespace varn::test
