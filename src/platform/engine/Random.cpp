#include "platform/engine/Random.h"

#include <cmath>

namespace varn {

namespace {

constexpr std::uint32_t SplitMix32(std::uint32_t& state) {
    std::uint32_t z = (state += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

constexpr Random::State StateFromSeed(std::uint32_t seed) {
    Random::State state;
    for (auto& word : state.words) word = SplitMix32(seed);
    return state;
}

constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Constant-initialised, so code running in other static initialisers already sees seed 1.
constinit Random::State gState = StateFromSeed(1);

}  // namespace

void Random::InitState(std::uint32_t seed) {
    gState = StateFromSeed(seed);
}

Random::State Random::GetState() {
    return gState;
}

void Random::SetState(const State& state) {
    gState = state == State{} ? StateFromSeed(0) : state;
}

std::uint32_t Random::NextUInt() {
    auto& s = gState.words;
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift with rejection of the short first band (Lemire): unbiased, and usually
    // without a division.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float u = Value();
    // This form hits both ends exactly; the clamp absorbs rounding in between.
    const float value = min * (1.0f - u) + max * u;
    const float low = MathUtil::Min(min, max);
    const float high = MathUtil::Max(min, max);
    return MathUtil::Clamp(value, low, high);
}

float Random::Signed() {
    return Value() * 2.0f - 1.0f;
}

// The shapes below sample by rejection rather than by angles, so no sin or cos (whose last
// bits differ between math libraries) touches the results.

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Signed(), Signed(), Signed()};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Signed(), Signed()};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p{Signed(), Signed(), Signed()};
        const float sqrLength = p.SqrLength();
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) return p / std::sqrt(sqrLength);
    }
}

Quat Random::RotationUniform() {
    // A point drawn uniformly from the 4-ball, pushed out to its surface, is uniform over the
    // unit quaternions and therefore over rotations.
    for (;;) {
        const Quat q{Signed(), Signed(), Signed(), Signed()};
        const float sqrLength = Quat::Dot(q, q);
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            const float length = std::sqrt(sqrLength);
            return {q.x / length, q.y / length, q.z / length, q.w / length};
        }
    }
}

}  // namespace varn
