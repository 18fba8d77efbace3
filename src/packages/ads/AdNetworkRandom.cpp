/*
 * Steps a 64-bit state by a fixed odd constant and scrambles it into each output, so equal seeds
 * replay equal sequences.
 */
#include "packages/ads/AdNetworkRandom.h"

#include "platform/engine/Random.h"

namespace varn {

AdNetworkRandom AdNetworkRandom::FromEngineState() {
    Random::State state = Random::GetState();
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t word : state.words) seed = (seed ^ word) * 0x100000001B3ull;
    return AdNetworkRandom(seed);
}

std::uint64_t AdNetworkRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double AdNetworkRandom::NextDouble() {
    // Keeps the top 53 bits and divides by 2^53, so the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::size_t AdNetworkRandom::NextIndex(std::size_t count) {
    if (count == 0) return 0;
    return static_cast<std::size_t>(Next() % count);
}

}  // namespace varn
