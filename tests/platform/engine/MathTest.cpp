/*
 * Checks the numeric behaviour of MathUtil, Vec3, Vec2, Vec4 and Color with GoogleTest cases built
 * from literal inputs and expected results. Several tests loop over a table and stream the inputs
 * into the failure message, so a failing row can be told from the others. The SmoothDamp tests
 * instead feed value and velocity back into the next call and check the path as well as the end
 * point. Exact comparison covers results that must be one particular value, such as a clamped end,
 * while tolerances cover rounding. Tests that look for a logged message share the Log state, so
 * they clear it just before the call they examine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/engine/Vec4.h"

namespace varn {
namespace {

// The tolerance applies to each component separately, so the distance between the two vectors may
// reach about 1.7 times eps. Separate checks also show which component is off.
void ExpectVecNear(Vec3 expected, Vec3 actual, float eps = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

// ---- MathUtil -------------------------------------------------------------------------------

struct DeltaAngleCase {
    // Angles in degrees; expected is the signed turn that takes current to target.
    float current, target, expected;
};

TEST(MathUtilTest, DeltaAngleIsTheShortestSignedTurn) {
    // Inputs may lie outside one turn: 0 to 540 is 540 - 360 = 180. Turns past a half circle come
    // back negative, as 0 to 190 gives 190 - 360 = -170. An exact half turn is positive in either
    // direction, so 0 to -180 and 180 to 0 both give 180.
    const DeltaAngleCase cases[] = {
        {350, 10, 20},       {10, 350, -20}, {0, 180, 180}, {180, 0, 180},  {0, 190, -170}, {0, 181, -179},
        {0, 179.5f, 179.5f}, {-10, 10, 20},  {720, 30, 30}, {0, 540, 180},  {90, -90, 180}, {45, 45, 0},
        {0, -180, 180},      {359, 1, 2},    {1, 359, -2},  {-720, 720, 0},
    };
    for (const auto& c : cases) {
        const float delta = MathUtil::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(c.expected, delta, 1e-4f) << c.current << " -> " << c.target;
        // The range is open at -180 and closed at 180, which leaves a half turn with a single
        // answer. The tolerance above could not tell a result of exactly -180 from one just inside
        // the range.
        EXPECT_GT(delta, -180.0f) << c.current << " -> " << c.target;
        EXPECT_LE(delta, 180.0f) << c.current << " -> " << c.target;
    }
}

TEST(MathUtilTest, SmoothDampClimbsToTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 600 steps of 1/60 s make 10 s, over 30 smooth times, so the value has had ample time to
    // settle.
    for (int step = 0; step < 600; ++step) {
        // Velocity is both input and output: the call updates it, and the next step needs that
        // value to continue the same motion.
        value = MathUtil::SmoothDamp(value, 10.0f, velocity, 0.3f, MathUtil::kInfinity, 1.0f / 60.0f);
        // ASSERT ends the test at the first bad step; EXPECT would repeat the failure for many of
        // the steps that follow. The two checks together require a climb that neither passes 10
        // nor falls back.
        ASSERT_LE(value, 10.0f) << "step " << step;
        ASSERT_GE(value, previous) << "step " << step;
        previous = value;
    }
    EXPECT_NEAR(10.0f, value, 1e-3f);
    EXPECT_NEAR(0.0f, velocity, 1e-2f);
}

TEST(MathUtilTest, SmoothDampDescendsWithoutUndershoot) {
    float value = 5.0f;
    float velocity = 0.0f;
    // 300 steps of 0.02 s make 6 s, or 30 smooth times. Starting above the target checks that the
    // overshoot guard also works for downward motion.
    for (int step = 0; step < 300; ++step) {
        value = MathUtil::SmoothDamp(value, -3.0f, velocity, 0.2f, MathUtil::kInfinity, 0.02f);
        ASSERT_GE(value, -3.0f) << "step " << step;
    }
    EXPECT_NEAR(-3.0f, value, 1e-3f);
}

TEST(MathUtilTest, SmoothDampLandsExactlyOnTargetWhenAStepWouldCarryPastIt) {
    // A step far longer than the smooth time: the spring would pass the target.
    float velocity = 50.0f;
    const float value = MathUtil::SmoothDamp(0.0f, 1.0f, velocity, 0.05f, MathUtil::kInfinity, 1.0f);
    // Exact equality is intended: the result must be the target itself, not a value close to it.
    EXPECT_EQ(1.0f, value);
    // The speed of 50 has to be dropped too, or the next call would start by moving away from the
    // target.
    EXPECT_EQ(0.0f, velocity);
}

TEST(MathUtilTest, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float maxSpeed = 2.0f;
    const float dt = 0.02f;
    for (int step = 1; step <= 100; ++step) {
        value = MathUtil::SmoothDamp(value, 100.0f, velocity, 0.1f, maxSpeed, dt);
        // After n steps the value may have moved at most 2 * 0.02 * n = 0.04n, so 4 units after
        // 100 steps. The extra 1e-4 absorbs accumulated rounding.
        ASSERT_LE(value, maxSpeed * dt * static_cast<float>(step) + 1e-4f) << "step " << step;
    }
    // The last factor is the elapsed time, 100 * 0.02 = 2 s. The value must therefore pass 3.2 of
    // the possible 4 units, which an implementation that hardly moves would fail.
    EXPECT_GT(value, 0.8f * maxSpeed * 2.0f);  // it does keep moving at about that speed
}

TEST(MathUtilTest, SmoothDampWithoutTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(4.0f, MathUtil::SmoothDamp(4.0f, 10.0f, velocity, 0.3f, MathUtil::kInfinity, 0.0f));
    EXPECT_EQ(3.0f, velocity);
    // A negative step counts as no time, and a smooth time of zero must not lead to a division
    // that turns velocity into NaN.
    EXPECT_EQ(4.0f, MathUtil::SmoothDamp(4.0f, 10.0f, velocity, 0.0f, MathUtil::kInfinity, -1.0f));
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathUtilTest, SmoothDampAngleGoesTheShortWayThrough360) {
    float angle = 350.0f;
    float velocity = 0.0f;
    float previous = angle;
    for (int step = 0; step < 600; ++step) {
        // The angle is fed back unwrapped. The target 10 lies 20 degrees ahead of 350, so the
        // value climbs to 370 and does not jump to 10 on crossing 360.
        angle = MathUtil::SmoothDampAngle(angle, 10.0f, velocity, 0.25f, MathUtil::kInfinity, 1.0f / 60.0f);
        ASSERT_GE(angle, previous) << "step " << step;  // never turns back down through 180
        ASSERT_LE(angle, 370.0f) << "step " << step;
        previous = angle;
    }
    EXPECT_NEAR(370.0f, angle, 1e-3f);
    // 370 and 10 are the same heading, which DeltaAngle confirms by ignoring whole turns.
    EXPECT_NEAR(0.0f, MathUtil::DeltaAngle(angle, 10.0f), 1e-3f);
}

// An input and its expected result; the PingPong test below uses it as well.
struct RoundCase {
    float value, expected;
};

TEST(MathUtilTest, RoundGoesToNearestWithTiesToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The value 0.49999997 catches
    // rounding done as floor(x + 0.5), because that sum rounds up to 1 in float. From 8388608
    // (2^23) upward floats have no fraction, so 8388609 must come back unchanged, while 8388607.5
    // and 8388606.5 are the last ties below that point.
    const RoundCase cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-3.5f, -4},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.49999997f, 0},
        {1e-30f, 0},
        {-1e-30f, 0},
        {8388609.0f, 8388609.0f},
        {8388607.5f, 8388608.0f},
        {8388606.5f, 8388606.0f},
        {1e20f, 1e20f},
    };
    for (const auto& c : cases) {
        // Equality treats 0 and -0 as the same, so the sign of a zero result is not tested here.
        EXPECT_EQ(c.expected, MathUtil::Round(c.value)) << c.value;
        // Converting a float that does not fit in an int is undefined behaviour in C++, so the
        // 1e20 row skips the integer check. RoundToInt is tested with such values in the next
        // test.
        if (std::fabs(c.expected) < 1e9f) {
            EXPECT_EQ(static_cast<int>(c.expected), MathUtil::RoundToInt(c.value)) << c.value;
        }
    }
}

TEST(MathUtilTest, IntConversionsSaturateInsteadOfOverflowing) {
    // Values beyond the int range stop at the nearest limit, infinity included, and NaN becomes 0.
    EXPECT_EQ(INT_MAX, MathUtil::RoundToInt(1e20f));
    EXPECT_EQ(INT_MIN, MathUtil::RoundToInt(-1e20f));
    EXPECT_EQ(INT_MAX, MathUtil::CeilToInt(MathUtil::kInfinity));
    EXPECT_EQ(0, MathUtil::FloorToInt(std::numeric_limits<float>::quiet_NaN()));
    // Floor goes towards negative infinity, so -0.5 gives -1 where a plain cast would give 0. Ceil
    // needs the opposite care: 2.01 must give 3.
    EXPECT_EQ(-1, MathUtil::FloorToInt(-0.5f));
    EXPECT_EQ(0, MathUtil::CeilToInt(-0.5f));
    EXPECT_EQ(2, MathUtil::FloorToInt(2.0f));
    EXPECT_EQ(3, MathUtil::CeilToInt(2.01f));
}

TEST(MathUtilTest, ApproximatelyIsRelativeWithAnAbsoluteFloor) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the operands: a gap of 0.5 is accepted at a million, while 0.00001
    // is too much at 1. Near zero a purely relative tolerance would shrink to nothing, so a fixed
    // floor takes over, accepting 1e-7 and rejecting 2e-6.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 1e-7f, true},  {0.0f, 2e-6f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}, {0.1f + 0.2f, 0.3f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.equal, MathUtil::Approximately(c.a, c.b)) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer, so the tolerance cannot depend on
        // just one of them.
        EXPECT_EQ(c.equal, MathUtil::Approximately(c.b, c.a)) << c.b << " vs " << c.a;
    }
}

TEST(MathUtilTest, RepeatWrapsIntoRangeAndPingPongBounces) {
    EXPECT_FLOAT_EQ(10.0f, MathUtil::Repeat(370.0f, 360.0f));
    // Negative input wraps upwards, -10 + 360 = 350, whereas std::fmod would keep the sign and
    // return -10. The length itself is outside the range, so 3 with length 3 gives 0.
    EXPECT_FLOAT_EQ(350.0f, MathUtil::Repeat(-10.0f, 360.0f));
    EXPECT_FLOAT_EQ(0.0f, MathUtil::Repeat(3.0f, 3.0f));
    EXPECT_FLOAT_EQ(0.5f, MathUtil::Repeat(-2.5f, 1.0f));

    // With length 2 the pattern repeats every 4: it rises from 0 to 2, then falls back, so 3 gives
    // 4 - 3 = 1. Negative input mirrors positive, so -1 gives 1.
    const RoundCase pingPong[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}, {2.5f, 1.5f}};
    for (const auto& c : pingPong) EXPECT_FLOAT_EQ(c.expected, MathUtil::PingPong(c.value, 2.0f)) << c.value;
}

TEST(MathUtilTest, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
    EXPECT_FLOAT_EQ(0.5f, MathUtil::InverseLerp(0, 10, 5));
    // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(0.75f, MathUtil::InverseLerp(10, 0, 2.5f));
    EXPECT_FLOAT_EQ(0.0f, MathUtil::InverseLerp(0, 10, -5));
    EXPECT_FLOAT_EQ(1.0f, MathUtil::InverseLerp(0, 10, 15));
    // Equal ends would divide 0 by 0; the result is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(0.0f, MathUtil::InverseLerp(5, 5, 5));
}

TEST(MathUtilTest, InterpolationClampsTButUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(10.0f, MathUtil::Lerp(0, 10, 2));
    EXPECT_FLOAT_EQ(0.0f, MathUtil::Lerp(0, 10, -1));
    EXPECT_FLOAT_EQ(20.0f, MathUtil::LerpUnclamped(0, 10, 2));
    EXPECT_FLOAT_EQ(5.0f, MathUtil::SmoothStep(0, 10, 0.5f));
    EXPECT_FLOAT_EQ(1.5625f, MathUtil::SmoothStep(0, 10, 0.25f));  // 10 * (3/16 - 2/64)
    EXPECT_FLOAT_EQ(10.0f, MathUtil::SmoothStep(0, 10, 3));
    // Across 0/360 the short way: 350 -> 10 halfway is 360, the same heading as 0.
    EXPECT_NEAR(0.0f, MathUtil::DeltaAngle(MathUtil::LerpAngle(350, 10, 0.5f), 0), 1e-4f);
    // LerpAngle does not wrap its result: 350 + 0.75 * 20 = 365, hence the subtraction of 360.
    EXPECT_FLOAT_EQ(5.0f, MathUtil::LerpAngle(350, 10, 0.75f) - 360.0f);
}

TEST(MathUtilTest, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(3.0f, MathUtil::MoveTowards(0, 10, 3));
    EXPECT_FLOAT_EQ(10.0f, MathUtil::MoveTowards(0, 10, 20));
    // The step is a positive size and the direction comes from the target, so moving down from 10
    // by 3 gives 7.
    EXPECT_FLOAT_EQ(7.0f, MathUtil::MoveTowards(10, 0, 3));
    EXPECT_FLOAT_EQ(355.0f, MathUtil::MoveTowardsAngle(350, 10, 5));
    // The gap is 20 and the step 30, so the target is returned as passed in: 10, not 370.
    // SmoothDampAngle differs here, as it ends at 370.
    EXPECT_FLOAT_EQ(10.0f, MathUtil::MoveTowardsAngle(350, 10, 30));
    EXPECT_FLOAT_EQ(5.0f, MathUtil::MoveTowardsAngle(10, 350, 5));
}

TEST(MathUtilTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(1.0f, MathUtil::Sign(0.0f));
    EXPECT_EQ(1.0f, MathUtil::Sign(-0.0f));
    // No tolerance applies around zero: even a tiny negative number is negative.
    EXPECT_EQ(-1.0f, MathUtil::Sign(-1e-30f));
    EXPECT_EQ(1.0f, MathUtil::Sign(5.0f));
}

TEST(MathUtilTest, MixedIntAndFloatArgumentsWorkAsFloats) {
    // These fail the build, not the test run. Mixed arguments must give float, or the bounds 0 and
    // 1 would turn 0.5 into an integer; arguments that are all int stay int.
    static_assert(std::is_same_v<decltype(MathUtil::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(MathUtil::Clamp(5, 0, 3)), int>);
    EXPECT_EQ(1.0f, MathUtil::Clamp(1.5f, 0, 1));
    EXPECT_EQ(0.25f, MathUtil::Clamp(0.25, 0, 1));
    EXPECT_EQ(3, MathUtil::Clamp(5, 0, 3));
    EXPECT_EQ(0.5f, MathUtil::Min(0.5f, 1));
    EXPECT_EQ(2.0f, MathUtil::Max(1, 2.0));
}

// ---- Vec3 -----------------------------------------------------------------------------------

TEST(Vec3Test, CrossFollowsTheEngineAxes) {
    // The three products follow the cycle right, up, forward. Swapping the operands of a cross
    // product flips its sign, so these lines fix the handedness that SignedAngle relies on below.
    EXPECT_EQ(Vec3::Right(), Vec3::Cross(Vec3::Up(), Vec3::Forward()));
    EXPECT_EQ(Vec3::Up(), Vec3::Cross(Vec3::Forward(), Vec3::Right()));
    EXPECT_EQ(Vec3::Forward(), Vec3::Cross(Vec3::Right(), Vec3::Up()));
    EXPECT_EQ(Vec3::Left(), -Vec3::Right());
    EXPECT_EQ(Vec3::Back(), -Vec3::Forward());
    EXPECT_EQ(Vec3::Down(), -Vec3::Up());
}

TEST(Vec3Test, ArithmeticAndIndexing) {
    Vec3 v{1, 2, 3};
    v += Vec3{1, 1, 1};
    v *= 2.0f;
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ((Vec3{4, 6, 8}), v);
    EXPECT_EQ((Vec3{2, 3, 4}), v / 2.0f);
    EXPECT_EQ(v * 0.5f, 0.5f * v);
    EXPECT_NE(v, Vec3::Zero());
    // Writing through the index must change the vector itself and leave its neighbours alone.
    v[1] = 9.0f;
    EXPECT_EQ(4.0f, v[0]);
    EXPECT_EQ(9.0f, v[1]);
    EXPECT_EQ(8.0f, v[2]);
    EXPECT_EQ((Vec3{2, 6, 12}), Vec3::Scale({1, 2, 3}, {2, 3, 4}));
    // Min and Max work per component, so the result can mix both inputs and equal neither.
    EXPECT_EQ((Vec3{1, -2, 0}), Vec3::Min({1, 5, 0}, {3, -2, 7}));
    EXPECT_EQ((Vec3{3, 5, 7}), Vec3::Max({1, 5, 0}, {3, -2, 7}));
}

TEST(Vec3Test, IndexOutsideTheComponentsIsReportedNotACrash) {
    // Without this, a message left by an earlier test could satisfy the check below.
    Log::Clear();
    const Vec3 v{1, 2, 3};
    // An index past the end reads the last component, z.
    EXPECT_EQ(3.0f, v[7]);
    EXPECT_TRUE(Log::Contains("Vec3: component index 7"));
}

TEST(Vec3Test, NormalizedKeepsZeroZero) {
    EXPECT_EQ(Vec3::Zero(), Vec3::Zero().Normalized());
    // A vector this short counts as zero, since dividing by its length would only magnify rounding
    // noise.
    EXPECT_EQ(Vec3::Zero(), (Vec3{1e-7f, 0, 0}).Normalized());
    ExpectVecNear({0.6f, 0.0f, 0.8f}, Vec3{3, 0, 4}.Normalized());
    EXPECT_FLOAT_EQ(5.0f, (Vec3{3, 0, 4}).Length());
    EXPECT_FLOAT_EQ(25.0f, (Vec3{3, 0, 4}).SqrLength());
}

TEST(Vec3Test, AngleIsUnsignedAndSignedAngleFollowsTheAxis) {
    EXPECT_FLOAT_EQ(90.0f, Vec3::Angle(Vec3::Forward(), Vec3::Right()));
    EXPECT_FLOAT_EQ(180.0f, Vec3::Angle(Vec3::Forward(), Vec3::Back()));
    EXPECT_FLOAT_EQ(45.0f, Vec3::Angle(Vec3::Forward(), {1, 0, 1}));
    // A zero vector has no direction; the angle is defined as 0 so that no NaN comes out.
    EXPECT_EQ(0.0f, Vec3::Angle(Vec3::Zero(), Vec3::Up()));
    // The cosine of so small an angle rounds to 1 in float, so an arc cosine of the dot product
    // would return 0 and fail.
    EXPECT_NEAR(0.001f, Vec3::Angle(Vec3::Forward(), {std::sin(1e-3f * MathUtil::kDeg2Rad), 0, 1}), 1e-5f);
    // Turning from forward to right is a positive yaw about Up (clockwise seen from above).
    EXPECT_FLOAT_EQ(90.0f, Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()));
    EXPECT_FLOAT_EQ(-90.0f, Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()));
    // Seen from the opposite side of the axis, the same turn changes sign.
    EXPECT_FLOAT_EQ(-90.0f, Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Down()));
}

TEST(Vec3Test, ProjectionReflectionAndClamping) {
    // The length of the second vector must not matter: 3 * 10 / 100 * 10 = 3. ProjectOnPlane
    // returns the remainder, so the two results add up to the input.
    ExpectVecNear({0, 0, 3}, Vec3::Project({2, 5, 3}, {0, 0, 10}));
    ExpectVecNear({2, 5, 0}, Vec3::ProjectOnPlane({2, 5, 3}, {0, 0, 10}));
    EXPECT_EQ(Vec3::Zero(), Vec3::Project({2, 5, 3}, Vec3::Zero()));
    // v - 2 * dot(v, n) * n with a dot product of -1 adds 2 to y, turning -1 into 1.
    ExpectVecNear({1, 1, 0}, Vec3::Reflect({1, -1, 0}, Vec3::Up()));
    ExpectVecNear({0, 0, 2}, Vec3::ClampLength({0, 0, 5}, 2));
    EXPECT_EQ((Vec3{0, 0, 1}), Vec3::ClampLength({0, 0, 1}, 2));
    // A negative limit acts as zero; used as a factor, it would reverse the vector.
    EXPECT_EQ(Vec3::Zero(), Vec3::ClampLength({0, 0, 1}, -3));
}

TEST(Vec3Test, InterpolationAndMoveTowards) {
    EXPECT_EQ((Vec3{10, 0, 0}), Vec3::Lerp(Vec3::Zero(), {10, 0, 0}, 4));
    EXPECT_EQ((Vec3{20, 0, 0}), Vec3::LerpUnclamped(Vec3::Zero(), {10, 0, 0}, 2));
    ExpectVecNear({0, 3, 0}, Vec3::MoveTowards(Vec3::Zero(), {0, 10, 0}, 3));
    EXPECT_EQ((Vec3{0, 10, 0}), Vec3::MoveTowards(Vec3::Zero(), {0, 10, 0}, 30));
    EXPECT_FLOAT_EQ(5.0f, Vec3::Distance({1, 1, 1}, {4, 5, 1}));
    // Halfway from a length-2 forward to a length-4 right: 45 degrees, length 3.
    const Vec3 half = Vec3::Slerp(Vec3::Forward() * 2.0f, Vec3::Right() * 4.0f, 0.5f);
    EXPECT_NEAR(3.0f, half.Length(), 1e-5f);
    EXPECT_NEAR(45.0f, Vec3::Angle(half, Vec3::Forward()), 1e-3f);
    // Opposite directions define no unique plane to turn in. The test therefore checks the angle
    // and accepts any perpendicular direction.
    EXPECT_NEAR(90.0f, Vec3::Angle(Vec3::Slerp(Vec3::Forward(), Vec3::Back(), 0.5f), Vec3::Forward()), 1e-3f);
}

TEST(Vec3Test, SmoothDampReachesTargetWithoutPassingIt) {
    const Vec3 target{3, -4, 12};  // 13 away
    Vec3 position;
    Vec3 velocity;
    for (int step = 0; step < 600; ++step) {
        position = Vec3::SmoothDamp(position, target, velocity, 0.3f, MathUtil::kInfinity, 1.0f / 60.0f);
        // For a path from the origin, the target also gives the direction of travel. The dot
        // product is negative before the target and positive once past it, with 1e-4 allowed for
        // rounding.
        ASSERT_LE(Vec3::Dot(position - target, target), 1e-4f) << "passed the target at step " << step;
    }
    EXPECT_TRUE(Vec3::Approximately(target, position, 1e-3f));
}

TEST(Vec3Test, ApproximatelyComparesByDistance) {
    // The default tolerance lies between 0.000005 and 0.0001; the optional third argument replaces
    // it.
    EXPECT_TRUE(Vec3::Approximately({1, 2, 3}, {1, 2, 3.000005f}));
    EXPECT_FALSE(Vec3::Approximately({1, 2, 3}, {1, 2, 3.0001f}));
    EXPECT_TRUE(Vec3::Approximately({1, 2, 3}, {1, 2, 3.05f}, 0.1f));
}

TEST(Vec2Vec4Test, BasicOperations) {
    EXPECT_FLOAT_EQ(5.0f, (Vec2{3, 4}).Length());
    EXPECT_EQ((Vec2{4, 6}), (Vec2{1, 2} + Vec2{3, 4}));
    EXPECT_EQ((Vec2{2, 3}), Vec2::Lerp({0, 0}, {4, 6}, 0.5f));
    EXPECT_EQ(Vec2::Zero(), Vec2::Zero().Normalized());
    EXPECT_FLOAT_EQ(11.0f, Vec2::Dot({1, 2}, {3, 4}));
    EXPECT_FLOAT_EQ(5.0f, Vec2::Distance({0, 0}, {3, -4}));
    // 5 + 12 + 21 + 32 = 70, so a skipped component would show.
    EXPECT_FLOAT_EQ(70.0f, Vec4::Dot({1, 2, 3, 4}, {5, 6, 7, 8}));
    EXPECT_EQ((Vec4{2, 4, 6, 8}), (Vec4{1, 2, 3, 4} * 2.0f));
}

// ---- Color ----------------------------------------------------------------------------------

TEST(ColorTest, FromHexReadsSixAndEightDigitForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Digits may be upper or lower case, and six of them mean full opacity. In the last row 80, 40
    // and 20 are hexadecimal for 128, 64 and 32, each divided by 255, and the final pair sets
    // alpha to 0.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#00ff00", Color::Green()},
        {"#0000FFff", Color::Blue()},
        {"#00000000", Color::Clear()},
        {"#80402000", {128 / 255.0f, 64 / 255.0f, 32 / 255.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const auto color = Color::FromHex(c.text);
        // ASSERT is required here because the next line dereferences the optional, which is
        // undefined when it holds no value.
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(c.expected, *color) << c.text;
    }
}

TEST(ColorTest, FromHexRejectsMalformedTextWithAWarning) {
    // Covers a missing or displaced '#', digits that are not hexadecimal, and lengths other than
    // six or eight digits.
    for (const char* text : {"FF0000", "#FF00", "#GG0000", "", "#", "#FF0000F", "#FF0000FF00", " #FF0000"}) {
        // Clearing inside the loop makes each text produce its own warning; otherwise the first
        // one would satisfy the rest.
        Log::Clear();
        EXPECT_FALSE(Color::FromHex(text).has_value()) << text;
        EXPECT_TRUE(Log::Contains("Color::FromHex")) << text;
    }
}

TEST(ColorTest, LerpAndOperators) {
    EXPECT_EQ(Color::Gray(), Color::Lerp(Color::Black(), Color::White(), 0.5f));
    EXPECT_EQ(Color::White(), Color::Lerp(Color::Black(), Color::White(), 5.0f));
    EXPECT_EQ((Color{0.5f, 0, 0, 0.5f}), Color::Lerp(Color::Red(), Color::Clear(), 0.5f));
    // Addition does not clamp, so the two opaque alphas add up to 2.
    EXPECT_EQ((Color{1, 1, 0, 2}), Color::Red() + Color::Green());
    // A scalar scales alpha along with the colour. Multiplying by the opaque gray in the next line
    // halves red but keeps alpha at 1.
    EXPECT_EQ((Color{0.5f, 0, 0, 0.5f}), Color::Red() * 0.5f);
    EXPECT_EQ((Color{0.5f, 0, 0, 1}), Color::Red() * Color::Gray());
}

}  // namespace
}  // namespace varn
