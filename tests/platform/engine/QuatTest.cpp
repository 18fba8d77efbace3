/*
 * Checks rotations by their effect on direction vectors and by the angle between quaternions,
 * since q and -q describe the same rotation and comparing raw components would reject valid
 * results. The first tests fix the axis conventions and the order in which Euler angles apply;
 * later ones build on this by using Quat::Euler to state expected rotations. A change to those
 * conventions would therefore show up in many tests at once. Table-driven tests put the current
 * input into a scoped trace, so failures raised inside the shared helpers still name their case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {
namespace {

// Supplies readable text for failure messages and scoped traces.
std::string Describe(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Compares by the distance between the two vectors, so eps limits the total error and not that of
// each component.
void ExpectVecNear(Vec3 expected, Vec3 actual, float eps = 1e-5f) {
    EXPECT_TRUE(Vec3::Approximately(expected, actual, eps))
        << "expected " << Describe(expected) << ", got " << Describe(actual);
}

// Same rotation within `degrees` (Angle handles q versus -q).
void ExpectSameRotation(Quat expected, Quat actual, float degrees = 1e-3f) {
    EXPECT_LT(Quat::Angle(expected, actual), degrees)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << "), got ("
        << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// Each angle must lie in [0, 360). The upper end is excluded because 360 would be a second name
// for 0.
void ExpectAnglesInRange(Vec3 euler) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f) << Describe(euler);
        EXPECT_LT(euler[i], 360.0f) << Describe(euler);
    }
}

TEST(QuatTest, YawAndPitchFollowTheEngineConventions) {
    // Positive yaw turns forward to the right, positive pitch tips forward down, and positive roll
    // lifts right up. Each line uses a direction that the rotation moves, as one along its axis
    // would stay put and prove nothing.
    ExpectVecNear(Vec3::Right(), Quat::Euler(0, 90, 0) * Vec3::Forward());
    ExpectVecNear(Vec3::Down(), Quat::Euler(90, 0, 0) * Vec3::Forward());
    ExpectVecNear(Vec3::Up(), Quat::Euler(0, 0, 90) * Vec3::Right());
    ExpectVecNear(Vec3::Right(), Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward());
}

TEST(QuatTest, EulerTurnsAboutZThenXThenY) {
    // Roll first sends Up to Left, then the yaw sends Left to Forward. Yaw first would leave
    // Up alone and end at Left.
    ExpectVecNear(Vec3::Forward(), Quat::Euler(0, 90, 90) * Vec3::Up());
    // Pitch first sends Forward to Down, where yaw cannot move it.
    ExpectVecNear(Vec3::Down(), Quat::Euler(90, 90, 0) * Vec3::Forward());
    // In a product the rightmost rotation acts first: roll 70 about Forward, then pitch 25 about
    // Right, then yaw -40 about Up. Euler takes the same angles in x, y, z order, whatever the
    // order of application.
    const Quat composed =
        Quat::AngleAxis(-40, Vec3::Up()) * Quat::AngleAxis(25, Vec3::Right()) * Quat::AngleAxis(70, Vec3::Forward());
    ExpectSameRotation(composed, Quat::Euler(25, -40, 70));
    ExpectSameRotation(composed, Quat::Euler(Vec3{25, -40, 70}));
}

// One Euler triple in degrees and, where the answer is unique, the triple expected back from
// EulerAngles.
struct EulerCase {
    Vec3 input;
    std::optional<Vec3> readBack;  // absent where another triple names the same rotation
};

TEST(QuatTest, EulerAnglesReadBackTheSameRotationInRange) {
    // At a pitch of 90 or 270, yaw and roll turn about the same line, so only their combination
    // survives and roll reads as 0: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up. Negative
    // angles come back one turn higher, as -30 becomes 330. A pitch of 120 reads as 180 - 120 = 60
    // with yaw and roll both at 180.
    const EulerCase cases[] = {
        {{0, 0, 0}, Vec3{0, 0, 0}},
        {{10, 20, 30}, Vec3{10, 20, 30}},
        {{0.01f, 0.02f, 0.03f}, Vec3{0.01f, 0.02f, 0.03f}},
        {{89.9f, 45, 10}, Vec3{89.9f, 45, 10}},
        {{90, 30, 0}, Vec3{90, 30, 0}},
        {{90, 30, 20}, Vec3{90, 10, 0}},    // gimbal lock: the roll merges into the yaw
        {{270, 30, 20}, Vec3{270, 50, 0}},  // and adds to it when looking straight up
        {{0, 90, 0}, Vec3{0, 90, 0}},
        {{0, 180, 0}, Vec3{0, 180, 0}},
        {{0, 270, 0}, Vec3{0, 270, 0}},
        {{0, 0, 180}, Vec3{0, 0, 180}},
        {{0, 0, 270}, Vec3{0, 0, 270}},
        {{270.5f, 100, 200}, Vec3{270.5f, 100, 200}},
        {{359.5f, 359.9f, 0.1f}, Vec3{359.5f, 359.9f, 0.1f}},
        {{45, 359.9f, 180}, Vec3{45, 359.9f, 180}},
        {{-30, -45, -10}, Vec3{330, 315, 350}},
        {{-0.5f, -179.5f, -359.5f}, Vec3{359.5f, 180.5f, 0.5f}},
        {{720, 405, -360}, Vec3{0, 45, 0}},
        {{120, 0, 0}, Vec3{60, 180, 180}},  // past straight down reads as upside-down
        {{180, 0, 0}, std::nullopt},
        {{200, 10, 10}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const Quat q = Quat::Euler(c.input);
        const Vec3 euler = q.EulerAngles();
        ExpectAnglesInRange(euler);
        // This holds for every row, including those without a readBack: whichever triple is
        // returned must rebuild the rotation.
        ExpectSameRotation(q, Quat::Euler(euler));
        if (c.readBack) {
            for (int i = 0; i < 3; ++i) {
                // Comparing through DeltaAngle accepts 359.9999 where 0 is expected; plain
                // subtraction would report an error of nearly 360.
                EXPECT_NEAR(0.0f, MathUtil::DeltaAngle((*c.readBack)[i], euler[i]), 2e-3f)
                    << "component " << i << " of " << Describe(euler);
            }
        }
    }
}

TEST(QuatTest, EulerAnglesRoundTripOverAWideGrid) {
    // The step of 22.5 is exact in float, so the sum does not drift and pitch lands precisely on
    // 90, 270 and the other gimbal lock positions. The three loops cover 65 * 20 * 9 = 11700
    // rotations.
    for (float x = -720.0f; x <= 720.0f; x += 22.5f) {
        for (float y = -360.0f; y <= 360.0f; y += 37.5f) {
            for (float z = -180.0f; z <= 180.0f; z += 45.0f) {
                const Quat q = Quat::Euler(x, y, z);
                const Vec3 euler = q.EulerAngles();
                SCOPED_TRACE(Describe({x, y, z}));
                ExpectAnglesInRange(euler);
                // The angles are not compared with x, y and z, since many of these triples lie
                // outside the returned range or have another name.
                ExpectSameRotation(q, Quat::Euler(euler));
            }
        }
    }
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpUpright) {
    struct Case {
        Vec3 forward, up;
    };
    // Forward need not have unit length, and up need not be perpendicular to it: LookRotation has
    // to normalize the one and straighten the other.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -3}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},
        {{1, 0, 1}, {0, 0, 1}}, {{-2, -1, 0.5f}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.forward) + " up " + Describe(c.up));
        const Quat q = Quat::LookRotation(c.forward, c.up);
        const Vec3 forward = c.forward.Normalized();
        ExpectVecNear(forward, q * Vec3::Forward());
        const Vec3 up = q * Vec3::Up();
        EXPECT_NEAR(0.0f, Vec3::Dot(up, forward), 1e-5f);
        // Being perpendicular to forward and in the plane checked below still leaves two opposite
        // directions; the positive sign picks the one on the requested side.
        EXPECT_GT(Vec3::Dot(up, c.up), 0.0f);
        // Up lies in the plane of forward and the requested up.
        EXPECT_NEAR(0.0f, Vec3::Dot(up, Vec3::Cross(forward, c.up).Normalized()), 1e-5f);
        // The result must be a unit quaternion even when forward is not a unit vector, as with (0,
        // 0, -3).
        EXPECT_NEAR(1.0f, Quat::Dot(q, q), 1e-5f);
    }
}

TEST(QuatTest, LookRotationDegenerateInputs) {
    // Without a direction to look in, the result is no rotation.
    ExpectSameRotation(Quat::Identity(), Quat::LookRotation(Vec3::Zero()));
    ExpectSameRotation(Quat::Identity(), Quat::LookRotation(Vec3::Forward()));
    ExpectSameRotation(Quat::Euler(0, 90, 0), Quat::LookRotation(Vec3::Right()));
    ExpectSameRotation(Quat::Euler(0, 180, 0), Quat::LookRotation(Vec3::Back()));
    // Looking straight along up still faces the right way.
    ExpectVecNear(Vec3::Down(), Quat::LookRotation(Vec3::Down()) * Vec3::Forward());
    // Forward and up are parallel, so their cross product is zero and gives no sideways axis. Only
    // the forward direction is checked, because the roll is not determined by the input.
    ExpectVecNear(Vec3::Up(), Quat::LookRotation({0, 5, 0}, Vec3::Up()) * Vec3::Forward());
}

TEST(QuatTest, EulerOfALookRotationIsItsHeadingAndPitch) {
    struct Case {
        Vec3 forward, euler;
    };
    // Positive pitch looks down, so (0, -1, 1) reads as 45 and (0, 1, 1) as 315, which is -45
    // wrapped into range. Roll is 0 throughout because LookRotation keeps up upright by default.
    const Case cases[] = {
        {{1, 0, 1}, {0, 45, 0}},
        {{0, -1, 1}, {45, 0, 0}},
        {{0, 1, 1}, {315, 0, 0}},
        {{-1, 0, 0}, {0, 270, 0}},
        {Quat::Euler(20, 30, 0) * Vec3::Forward(), {20, 30, 0}},
        {Quat::Euler(340, 200, 0) * Vec3::Forward(), {340, 200, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.forward));
        const Vec3 euler = Quat::LookRotation(c.forward).EulerAngles();
        // Differences are taken as turns, so a heading just below 360 still matches an expected 0.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.0f, MathUtil::DeltaAngle(c.euler[i], euler[i]), 1e-3f);
    }
}

TEST(QuatTest, SlerpHalfwayAndItsLimits) {
    const Quat quarter = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Euler(0, 45, 0), Quat::Slerp(Quat::Identity(), quarter, 0.5f));
    ExpectSameRotation(Quat::Euler(0, 22.5f, 0), Quat::Slerp(Quat::Identity(), quarter, 0.25f));
    // Slerp limits t to the range 0 to 1, so 3 gives the end and -1 the start. SlerpUnclamped
    // continues the same turn: t = 2 doubles 90 degrees to 180.
    ExpectSameRotation(quarter, Quat::Slerp(Quat::Identity(), quarter, 3.0f));
    ExpectSameRotation(Quat::Identity(), Quat::Slerp(Quat::Identity(), quarter, -1.0f));
    ExpectSameRotation(Quat::Euler(0, 180, 0), Quat::SlerpUnclamped(Quat::Identity(), quarter, 2.0f));
    // -q is the same rotation; the interpolation must still take the short way.
    const Quat negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    ExpectSameRotation(Quat::Euler(0, 45, 0), Quat::Slerp(Quat::Identity(), negated, 0.5f));
    // From 350 to 10 degrees of yaw goes through 0, not through 180.
    ExpectSameRotation(Quat::Identity(), Quat::Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 0.5f));
    // Lerp must take the short way too. At the midpoint both ends weigh the same, so it meets
    // Slerp exactly there.
    ExpectSameRotation(Quat::Identity(), Quat::Lerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 0.5f));
    // With identical ends the angle between them is 0, and the usual slerp weights would divide by
    // its sine.
    ExpectSameRotation(quarter, Quat::Slerp(quarter, quarter, 0.3f));
}

TEST(QuatTest, AngleBetweenRotations) {
    EXPECT_NEAR(90.0f, Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 1e-4f);
    EXPECT_NEAR(20.0f, Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 1e-4f);
    EXPECT_NEAR(180.0f, Quat::Angle(Quat::Identity(), Quat::Euler(0, 180, 0)), 1e-4f);
    // For a turn this small the cosine of the half angle rounds to 1 in float, so an arc cosine of
    // the dot product would return 0 instead of 0.01.
    EXPECT_NEAR(0.01f, Quat::Angle(Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up())), 1e-5f);
    EXPECT_NEAR(90.0f, Quat::Angle(Quat::Euler(90, 0, 0), Quat::Euler(0, 0, 0)), 1e-4f);
    const Quat q = Quat::Euler(30, 60, 90);
    // The dot product of q and -q is -1, yet the angle must be 0 because both turn vectors alike.
    EXPECT_NEAR(0.0f, Quat::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 1e-4f);
}

TEST(QuatTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vec3 from, to;
    };
    // The opposite pairs are the hard rows: their cross product is zero, so the turn axis has to
    // be chosen some other way. Any perpendicular axis passes, since only the landing direction
    // and the size of the turn are checked. The vectors also differ in length, which must not
    // matter.
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Right()},   {Vec3::Up(), Vec3::Down()}, {Vec3::Right(), Vec3::Left()},
        {Vec3::Forward(), Vec3::Forward()}, {{1, 2, 3}, {-3, 0.5f, 7}}, {{0, 0, 5}, {0, 2, -2}},
        {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.from) + " -> " + Describe(c.to));
        const Quat q = Quat::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are normalized to compare direction alone.
        ExpectVecNear(c.to.Normalized(), q * c.from.Normalized());
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), Quat::Angle(Quat::Identity(), q), 1e-3f);  // the shortest turn
    }
    // A zero vector has no direction to turn from, so the result is no rotation.
    ExpectSameRotation(Quat::Identity(), Quat::FromToRotation(Vec3::Zero(), Vec3::Up()));
}

TEST(QuatTest, RotateTowardsIsLimitedAndStopsAtTarget) {
    const Quat target = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Euler(0, 30, 0), Quat::RotateTowards(Quat::Identity(), target, 30));
    // A limit of 100 exceeds the 90 degrees left, so the result stops at the target and does not
    // go 10 degrees beyond.
    ExpectSameRotation(target, Quat::RotateTowards(Quat::Identity(), target, 100));
    ExpectSameRotation(Quat::Identity(), Quat::RotateTowards(Quat::Identity(), target, 0));
    ExpectSameRotation(target, Quat::RotateTowards(target, target, 5));
    Quat current = Quat::Identity();
    // Nine steps of 10 degrees cover the 90 degree turn; the tenth starts at the target and must
    // leave it there.
    for (int step = 0; step < 10; ++step) current = Quat::RotateTowards(current, target, 10);
    ExpectSameRotation(target, current);
}

TEST(QuatTest, InverseUndoesTheRotation) {
    for (const Vec3& euler : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{90, 0, 0}, Vec3{300, 170, 45}}) {
        SCOPED_TRACE(Describe(euler));
        const Quat q = Quat::Euler(euler);
        // An inverse must cancel from either side, so both orders are tested, one through the
        // static form and one through the member.
        ExpectSameRotation(Quat::Identity(), Quat::Inverse(q) * q);
        ExpectSameRotation(Quat::Identity(), q * q.Inverse());
        const Vec3 v{1, -2, 3};
        ExpectVecNear(v, Quat::Inverse(q) * (q * v), 1e-5f);
    }
    // The inverse of a scaled quaternion is still the inverse rotation.
    const Quat q = Quat::Euler(10, 20, 30);
    // Doubling the components makes the squared length 4. Flipping the sign of x, y and z is
    // enough for a unit quaternion, but here the result must also be divided by 4 for the product
    // to have length 1.
    const Quat scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    ExpectSameRotation(Quat::Identity(), Quat::Inverse(scaled) * scaled);
}

TEST(QuatTest, RotationKeepsLengthAndMatchesSignedAngle) {
    const Quat q = Quat::Euler(33, 66, 99);
    EXPECT_NEAR(Vec3(1, 2, 3).Length(), (q * Vec3{1, 2, 3}).Length(), 1e-5f);
    const Vec3 from{1, 0, 2};
    const Vec3 to{-2, 0, 0.5f};
    // Both vectors have y = 0, so a turn about Up alone can carry one onto the other. The angle is
    // about -102.5 degrees, which checks that SignedAngle and AngleAxis agree on the sign.
    const float signedAngle = Vec3::SignedAngle(from, to, Vec3::Up());
    ExpectVecNear(to.Normalized(), (Quat::AngleAxis(signedAngle, Vec3::Up()) * from).Normalized());
}

TEST(QuatTest, ToAngleAxisReadsBackAngleAxis) {
    // Starts at a value that no check below accepts, so an output left unwritten would be noticed.
    float degrees = -1;
    Vec3 axis;
    // The axis is passed without normalizing it, and the unit axis must come back.
    Quat::AngleAxis(70, {1, 2, 3}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(70.0f, degrees, 1e-4f);
    ExpectVecNear(Vec3{1, 2, 3}.Normalized(), axis);
    // No rotation has no axis of its own, so Right is returned as a fixed choice that still has
    // unit length.
    Quat::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(0.0f, degrees);
    EXPECT_EQ(Vec3::Right(), axis);
    // A zero axis gives no rotation, whatever the angle.
    ExpectSameRotation(Quat::Identity(), Quat::AngleAxis(45, Vec3::Zero()));
}

TEST(QuatTest, EqualityMeansTheSameRotation) {
    const Quat q = Quat::Euler(30, 60, 90);
    EXPECT_EQ(q, q);
    // Opposite signs in all four components still compare equal, so equality cannot be a plain
    // component comparison.
    EXPECT_EQ(q, (Quat{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_EQ(Quat::Identity(), Quat::Euler(0, 0.01f, 0));  // inside the tolerance
    // One degree is already a different rotation, which bounds the tolerance from above.
    EXPECT_NE(Quat::Identity(), Quat::Euler(0, 1, 0));
    EXPECT_EQ(Quat::Identity(), Quat::Normalized({0, 0, 0, 5}));
    // A zero quaternion cannot be scaled to unit length; Normalized returns the identity instead
    // of dividing by 0.
    EXPECT_EQ(Quat::Identity(), Quat::Normalized({0, 0, 0, 0}));
}

}  // namespace
}  // namespace varn
