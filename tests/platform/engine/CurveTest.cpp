#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(s.value, curve.Evaluate(s.time), 1e-5f) << "at t = " << s.time;
}

// With flat tangents a segment from (t0, v0) to (t1, v1) is v0 + (v1 - v0) * (3s^2 - 2s^3),
// s = (t - t0) / (t1 - t0): 0.15625 at s = 1/4, 0.5 at s = 1/2, 0.84375 at s = 3/4.

TEST(AnimationCurveTest, RopePullSpeedCurve) {
    // Keys (0, 1), (0.95, 1.5), (1, 1), all tangents 0.
    const AnimationCurve curve{{0, 1}, {0.95f, 1.5f}, {1, 1}};
    ExpectSamples(curve, {
                             {0.0f, 1.0f},
                             {0.95f, 1.5f},
                             {1.0f, 1.0f},
                             {0.2375f, 1.078125f},  // s = 1/4: 1 + 0.5 * 0.15625
                             {0.475f, 1.25f},       // s = 1/2
                             {0.975f, 1.25f},       // s = 1/2 of the short falling segment
                             {-1.0f, 1.0f},         // held before the first key
                             {2.0f, 1.0f},          // and after the last
                         });
}

TEST(AnimationCurveTest, RopeLiftCurveUsesTheScaledOutTangent) {
    // Keys (0, 0, in 0, out 0.35), (0.65, 0.06), (1, 0), other tangents 0.
    // First segment: span 0.65, so the start slope term is m0 = 0.35 * 0.65 = 0.2275;
    // value = h10(s) * 0.2275 + h01(s) * 0.06 with h10 = s^3 - 2s^2 + s, h01 = 3s^2 - 2s^3.
    const AnimationCurve curve{{0, 0, 0, 0.35f}, {0.65f, 0.06f}, {1, 0}};
    ExpectSamples(curve, {
                             {0.0f, 0.0f},
                             {0.65f, 0.06f},
                             {1.0f, 0.0f},
                             {0.13f, 0.03536f},     // s = 0.2: 0.128 * 0.2275 + 0.104 * 0.06
                             {0.325f, 0.0584375f},  // s = 0.5: 0.125 * 0.2275 + 0.5 * 0.06
                             {0.52f, 0.06104f},     // s = 0.8: 0.032 * 0.2275 + 0.896 * 0.06, above the key
                             {0.825f, 0.03f},       // flat segment halfway down
                             {-0.5f, 0.0f},
                             {1.5f, 0.0f},
                         });
}

TEST(AnimationCurveTest, RopeWaveEnvelope) {
    // Keys (0, 0), (0.6, 0.6), (1, 0), all tangents 0.
    const AnimationCurve curve{{0, 0}, {0.6f, 0.6f}, {1, 0}};
    ExpectSamples(curve, {
                             {0.0f, 0.0f},
                             {0.6f, 0.6f},
                             {1.0f, 0.0f},
                             {0.15f, 0.09375f},  // s = 1/4: 0.6 * 0.15625
                             {0.3f, 0.3f},
                             {0.8f, 0.3f},
                             {0.9f, 0.09375f},  // s = 3/4: 0.6 * (1 - 0.84375)
                         });
}

TEST(AnimationCurveTest, BothTangentsShapeASegment) {
    // One segment of span 2 with out-tangent 1 and in-tangent -1 (slopes in value per time):
    // at s = 1/2, h10 = 0.125 and h11 = -0.125, so 0.125 * 2 * 1 + (-0.125) * 2 * (-1) = 0.5.
    const AnimationCurve curve{{0, 0, 0, 1}, {2, 0, -1, 0}};
    EXPECT_NEAR(0.5f, curve.Evaluate(1.0f), 1e-6f);
    // Slope at the start is the out-tangent.
    EXPECT_NEAR(1.0f, (curve.Evaluate(1e-3f) - curve.Evaluate(0.0f)) / 1e-3f, 1e-2f);
}

TEST(AnimationCurveTest, FactoryCurves) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 2, 4, 10);
    ExpectSamples(linear, {{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 10}, {-1, 2}, {5, 10}});
    EXPECT_EQ(2.0f, linear.Keys()[0].outTangent);
    EXPECT_EQ(2.0f, linear.Keys()[1].inTangent);

    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 10), {{0.25f, 1.5625f}, {0.5f, 5.0f}, {1, 10}});
    ExpectSamples(AnimationCurve::Constant(1, 3, 7), {{0, 7}, {2, 7}, {4, 7}});
    EXPECT_EQ(1, AnimationCurve::Linear(1, 5, 1, 9).Length());
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(0.0f, AnimationCurve{}.Evaluate(0.5f));
    const AnimationCurve single{{2, 7, 5, 5}};
    EXPECT_EQ(7.0f, single.Evaluate(-10));
    EXPECT_EQ(7.0f, single.Evaluate(2));
    EXPECT_EQ(7.0f, single.Evaluate(10));
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve curve(std::vector<Keyframe>{{1, 10}, {0, 0}});
    EXPECT_EQ(0.0f, curve.Keys()[0].time);
    EXPECT_EQ(1, curve.AddKey(0.5f, 4));
    EXPECT_EQ(3, curve.AddKey(2, 3));
    EXPECT_EQ(0, curve.AddKey(-1, 1));
    EXPECT_EQ(-1, curve.AddKey(0.5f, 99));  // a key already sits there
    ASSERT_EQ(5, curve.Length());
    const float times[] = {-1, 0, 0.5f, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(times[i], curve.Keys()[i].time);
    EXPECT_EQ(4.0f, curve.Evaluate(0.5f));
    EXPECT_EQ(0.0f, curve.Keys()[2].inTangent);
}

TEST(AnimationCurveTest, BadKeysAreDroppedAndReported) {
    Log::Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve{{0, 0}, {nan, 5}, {1, 1}};
    EXPECT_EQ(2, curve.Length());
    EXPECT_TRUE(Log::Contains("AnimationCurve"));
    EXPECT_EQ(-1, curve.AddKey(nan, 3));
    EXPECT_EQ(2, curve.Length());
    EXPECT_EQ(1.0f, curve.Evaluate(nan));  // no crash; a defined end value
    // An infinite tangent is a step: the left value holds over the segment.
    const AnimationCurve stepped{{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5}};
    EXPECT_EQ(1.0f, stepped.Evaluate(0.7f));
    EXPECT_EQ(5.0f, stepped.Evaluate(1.0f));
}

// ---- Gradient -------------------------------------------------------------------------------

class GradientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Red at 0.2, blue at 0.8; alpha 1 at 0 and 0 at 0.5 (keys given out of order).
        gradient.SetKeys({{Color::Blue(), 0.8f}, {Color::Red(), 0.2f}}, {{0.0f, 0.5f}, {1.0f, 0.0f}});
    }
    static void ExpectColorNear(Color expected, Color actual) {
        EXPECT_NEAR(expected.r, actual.r, 1e-5f);
        EXPECT_NEAR(expected.g, actual.g, 1e-5f);
        EXPECT_NEAR(expected.b, actual.b, 1e-5f);
        EXPECT_NEAR(expected.a, actual.a, 1e-5f);
    }
    Gradient gradient;
};

TEST_F(GradientTest, BlendsColourAndAlphaSeparately) {
    ExpectColorNear({1, 0, 0, 1}, gradient.Evaluate(0.0f));     // before the first colour key
    ExpectColorNear({1, 0, 0, 0.6f}, gradient.Evaluate(0.2f));  // on it; alpha 40% of the way down
    ExpectColorNear({0.5f, 0, 0.5f, 0}, gradient.Evaluate(0.5f));
    ExpectColorNear({0.25f, 0, 0.75f, 0}, gradient.Evaluate(0.65f));
    ExpectColorNear({0, 0, 1, 0}, gradient.Evaluate(0.8f));
    ExpectColorNear({0, 0, 1, 0}, gradient.Evaluate(1.0f));
    ExpectColorNear({0, 0, 1, 0}, gradient.Evaluate(7.0f));
    ExpectColorNear({1, 0, 0, 1}, gradient.Evaluate(-7.0f));
}

TEST_F(GradientTest, FixedModeTakesTheNextKey) {
    gradient.mode = GradientMode::Fixed;
    ExpectColorNear({1, 0, 0, 0}, gradient.Evaluate(0.1f));  // next alpha key is the one at 0.5
    ExpectColorNear({1, 0, 0, 0}, gradient.Evaluate(0.2f));
    ExpectColorNear({0, 0, 1, 0}, gradient.Evaluate(0.21f));
    ExpectColorNear({1, 0, 0, 1}, gradient.Evaluate(0.0f));
    ExpectColorNear({0, 0, 1, 0}, gradient.Evaluate(0.9f));  // past the last key
}

TEST(GradientDefaultsTest, WithoutKeysIsOpaqueWhite) {
    Gradient gradient;
    EXPECT_EQ(Color::White(), gradient.Evaluate(0.3f));
    gradient.SetKeys({{Color::Green(), 0.5f}}, {});
    EXPECT_EQ(Color::Green(), gradient.Evaluate(0.0f));
    EXPECT_EQ(Color::Green(), gradient.Evaluate(1.0f));
}

}  // namespace
}  // namespace varn
