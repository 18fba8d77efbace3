#pragma once

#include <cstddef>
#include <cstdint>

namespace varn {

// The simulated network's own generator (splitmix64). Seeded from the engine's generator when
// the network starts, it never draws from it: ads loading at different moments must not change
// what the game's own random calls return.
class AdNetworkRandom {
public:
    explicit AdNetworkRandom(std::uint64_t seed = 1) : state_(seed) {}
    // Seeded from the engine generator's current state, which it leaves untouched.
    static AdNetworkRandom FromEngineState();

    std::uint64_t Next();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [0, count); 0 when count is 0.
    std::size_t NextIndex(std::size_t count);

private:
    std::uint64_t state_;
};

}  // namespace varn
