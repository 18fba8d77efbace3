#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace varn {

// The engine-wide seeded generator (xoshiro128** seeded through splitmix32). Only integer
// arithmetic, IEEE division and square roots feed the results, so a seed gives the same
// sequence on every platform and compiler. Seeded with 1 at startup.
class Random {
public:
    // The whole generator state, for saving and restoring a sequence.
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    static void InitState(std::uint32_t seed);
    static State GetState();
    // An all-zero state would stay zero forever; it is replaced by the state of seed 0.
    static void SetState(const State& state);

    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();

    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static Vec3 OnUnitSphere();
    static Quat RotationUniform();

    // The next raw 32 random bits.
    static std::uint32_t NextUInt();

private:
    // Uniform in [-1, 1].
    static float Signed();
};

}  // namespace varn
