/*
 * Checks the static random generator: repeatable seeding, saved state, integer and float ranges,
 * unit values and random shapes. The generator is one sequence shared by the whole process, so the
 * fixture stores its state before a test and restores it afterwards. Tests seed it with fixed
 * numbers, which makes even the statistical limits repeatable: a bound on counts or averages
 * passes or fails the same way in each run. The pinned values tie the raw draws and the integer
 * range to one exact sequence.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Random.h"

namespace varn {
namespace {

// The first raw draws and dice throws (Range(1, 7)) of seed 1, worked out independently of
// this implementation; a change of generator or seeding shows up here.
constexpr std::array<std::uint32_t, 4> kSeedOneDraws = {0x9190299Eu, 0xC1017B27u, 0xE3AF522Fu, 0x7D71FB05u};
// These agree with scaling a draw to six values: 0x9190299E is about 0.569 of 2^32, times 6 is
// 3.41, so the throw is 1 + 3 = 4. The last draw, about 0.490, gives 2.94 and so 1 + 2 = 3.
constexpr std::array<int, 4> kSeedOneDice = {4, 5, 6, 3};

// Every test seeds its own sequence and puts the engine generator back afterwards, so test
// order cannot change what another test draws.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

    // Reseeding on entry makes the result depend on the arguments alone, so two calls inside one
    // expectation can be compared whichever of them runs first.
    static std::vector<std::uint32_t> Draw(std::uint32_t seed, int count) {
        Random::InitState(seed);
        std::vector<std::uint32_t> values;
        for (int i = 0; i < count; ++i) values.push_back(Random::NextUInt());
        return values;
    }

private:
    Random::State saved_;
};

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    // Seed 0 has to be a usable seed of its own, not one that falls together with seed 1.
    EXPECT_NE(Draw(0, 100), Draw(1, 100));
}

TEST_F(RandomTest, SequenceIsPinnedAcrossPlatforms) {
    Random::InitState(1);
    // A braced list is evaluated from left to right, so the draws land in the array in sequence
    // order.
    const std::array<std::uint32_t, 4> firstDraws = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt(),
                                                     Random::NextUInt()};
    // Seeding again makes the dice use the same first four draws instead of draws five to eight.
    Random::InitState(1);
    const std::array<int, 4> dice = {Random::Range(1, 7), Random::Range(1, 7), Random::Range(1, 7),
                                     Random::Range(1, 7)};
    EXPECT_EQ(kSeedOneDraws, firstDraws);
    EXPECT_EQ(kSeedOneDice, dice);
}

TEST_F(RandomTest, StateCanBeSavedAndRestored) {
    Random::InitState(7);
    // One draw moves the state away from the freshly seeded one, so a restore that merely went
    // back to the seed would fail.
    Random::Value();
    const Random::State state = Random::GetState();
    const std::vector<std::uint32_t> expected = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
    Random::SetState(state);
    EXPECT_EQ(expected, (std::vector<std::uint32_t>{Random::NextUInt(), Random::NextUInt(), Random::NextUInt()}));
    // An all-zero state would be stuck at zero; it is replaced by a working one.
    Random::SetState(Random::State{});
    // The OR is zero only if all three draws are zero, so a single zero draw does no harm.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(3);
    // One slot for each value from -2 to 4, at index value + 2. The assertions in the loop stop
    // the test before a value outside the range could index past the array.
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const int value = Random::Range(-2, 5);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 5);
        ++counts[static_cast<std::size_t>(value + 2)];
    }
    for (int count : counts) {
        EXPECT_GT(count, 800);  // about 1000 each
        EXPECT_LT(count, 1200);
    }
}

TEST_F(RandomTest, IntRangeEdges) {
    Random::InitState(5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(5, Random::Range(5, 2));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(9, Random::Range(9, 10));
    // The widest span does not overflow.
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too wide for a signed 32-bit difference.
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(value, INT32_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(RandomTest, FloatRangeStaysInsideInclusiveBounds) {
    Random::InitState(11);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        // Reversed float bounds still span the interval between them, unlike reversed integer
        // bounds, which give the first argument.
        const float reversed = Random::Range(3.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // About 0.5% of 20000 draws, some 100, should fall within 0.001 of either end, so missing an
    // end means the range is not covered.
    EXPECT_LT(lowest, 0.101f);
    EXPECT_GT(highest, 0.299f);
    EXPECT_EQ(5.0f, Random::Range(5.0f, 5.0f));
}

TEST_F(RandomTest, ValueSpansZeroToOne) {
    Random::InitState(13);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 10000 uniform values deviates by about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(0.5, sum / 10000, 0.02);
}

TEST_F(RandomTest, ShapesStayOnOrInsideTheirBounds) {
    Random::InitState(17);
    Vec3 sphereSum;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::InsideUnitSphere().SqrLength(), 1.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrLength(), 1.0f);
        const Vec3 onSphere = Random::OnUnitSphere();
        ASSERT_NEAR(1.0f, onSphere.Length(), 1e-5f);
        sphereSum += onSphere;
        const Quat q = Random::RotationUniform();
        ASSERT_NEAR(1.0f, Quat::Dot(q, q), 1e-5f);
    }
    // Directions spread over the whole sphere, so they average out near the centre.
    EXPECT_LT((sphereSum / 2000.0f).Length(), 0.1f);
}

}  // namespace
}  // namespace varn
