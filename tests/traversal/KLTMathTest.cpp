#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "traversal/KLTMath.h"

namespace varn {
namespace {

struct RoundCase {
    float value;
    int digits;
    float expected;
};

TEST(KLTMathTest, RoundWorksOnTheDoubleValueWithTiesToEven) {
    const RoundCase cases[] = {
        {0.125f, 2, 0.12f},  // 0.125 is exact in binary: a true tie, to the even 12
        {0.375f, 2, 0.38f},  // a true tie, to the even 38
        {0.135f, 2, 0.14f},  // the float is 0.13500000536..., above the tie
        {0.145f, 2, 0.14f},  // the float is 0.14499999582..., below it
        {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f},           {-2.5f, 0, -2.0f}, {-0.125f, 2, -0.12f}, {1.23456f, 3, 1.235f},
        {1.23456f, 0, 1.0f}, {12345.678f, 1, 12345.7f}, {0.0f, 2, 0.0f},   {7.0f, 15, 7.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, KLTMath::Round(c.value, c.digits)) << c.value << " to " << c.digits << " digits";
    }
}

TEST(KLTMathTest, RoundClampsDigitsOutsideTheDoubleRangeWithAWarning) {
    Log::Clear();
    EXPECT_EQ(3.0f, KLTMath::Round(2.6f, -2));
    EXPECT_TRUE(Log::Contains("KLTMath::Round: digits -2"));
    EXPECT_EQ(0.1f, KLTMath::Round(0.1f, 40));
    EXPECT_TRUE(Log::Contains("KLTMath::Round: digits 40"));
}

TEST(KLTMathTest, RoundPassesNonFiniteValuesThrough) {
    EXPECT_TRUE(std::isnan(KLTMath::Round(std::numeric_limits<float>::quiet_NaN(), 2)));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), KLTMath::Round(std::numeric_limits<float>::infinity(), 2));
    EXPECT_EQ(std::numeric_limits<float>::max(), KLTMath::Round(std::numeric_limits<float>::max(), 2));
}

struct RemapCase {
    float value, inMin, inMax, outMin, outMax, expected;
};

TEST(KLTMathTest, RemapIsLinearAndUnclamped) {
    const RemapCase cases[] = {
        {5, 0, 10, 0, 1, 0.5f},     {0, 0, 10, 100, 200, 100},
        {10, 0, 10, 100, 200, 200}, {2.5f, 0, 10, 1, 0, 0.75f},  // inverted output range
        {7.5f, 10, 0, 0, 1, 0.25f},                              // inverted input range
        {15, 0, 10, 0, 1, 1.5f},                                 // past the end: not clamped
        {-5, 0, 10, 0, 1, -0.5f},   {3, 1, 5, -1, 1, 0},
        {1.5f, 0, 2, 0, 1, 0.75f},  // a pull 1.5 s into a 2 s travel is three quarters done
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, KLTMath::Remap(c.value, c.inMin, c.inMax, c.outMin, c.outMax))
            << c.value << " from [" << c.inMin << ", " << c.inMax << "] to [" << c.outMin << ", " << c.outMax << "]";
    }
}

TEST(KLTMathTest, RemapOfAnEmptyInputRangeIsNotFinite) {
    EXPECT_FALSE(std::isfinite(KLTMath::Remap(1, 2, 2, 0, 1)));
    EXPECT_TRUE(std::isnan(KLTMath::Remap(2, 2, 2, 0, 1)));
}

}  // namespace
}  // namespace varn
