#pragma once

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"

namespace varn {

// A 3D vector in the engine's frame: Y up, +z forward, +x right (left-handed).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately for results of arithmetic.
    constexpr bool operator==(const Vec3&) const = default;

    // 0 is x, 1 is y, 2 is z. Any other index is reported to the log and reads z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : ZOrReportBadIndex(i)); }
    float operator[](int i) const { return const_cast<Vec3&>(*this)[i]; }

    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Unit length, or zero for a vector too short to have a direction.
    Vec3 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in this left-handed frame Cross(Up, Forward) == Right.
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, MathUtil::Clamp01(t)); }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Min(Vec3 a, Vec3 b) {
        return {MathUtil::Min(a.x, b.x), MathUtil::Min(a.y, b.y), MathUtil::Min(a.z, b.z)};
    }
    static Vec3 Max(Vec3 a, Vec3 b) {
        return {MathUtil::Max(a.x, b.x), MathUtil::Max(a.y, b.y), MathUtil::Max(a.z, b.z)};
    }

    // Steps current toward target by at most maxDelta (a length) without passing it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        const Vec3 delta = target - current;
        const float sqrDistance = delta.SqrLength();
        if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) return target;
        return current + delta / std::sqrt(sqrDistance) * maxDelta;
    }

    // Unsigned angle in degrees, 0..180; 0 when either vector is zero. atan2 keeps nearly
    // parallel vectors accurate where acos of the dot product would not.
    static float Angle(Vec3 a, Vec3 b) { return std::atan2(Cross(a, b).Length(), Dot(a, b)) * MathUtil::kRad2Deg; }
    // Angle from `from` to `to`, positive when the turn is clockwise looking down `axis`
    // (the same sense as a positive rotation about that axis).
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
        const float angle = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
    }

    static Vec3 Project(Vec3 v, Vec3 onNormal) {
        const float sqrLength = onNormal.SqrLength();
        if (sqrLength < MathUtil::kEpsilon * MathUtil::kEpsilon) return Zero();
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
    // v shortened to at most maxLength (a negative limit counts as 0).
    static Vec3 ClampLength(Vec3 v, float maxLength) {
        maxLength = MathUtil::Max(maxLength, 0.0f);
        const float sqrLength = v.SqrLength();
        if (sqrLength <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrLength) * maxLength;
    }
    static Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - normal * (2.0f * Dot(normal, direction)); }

    // Turns a toward b on the great circle while the length goes linearly; t is clamped.
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);

    // Vector form of MathUtil::SmoothDamp: the same spring, a limit on the speed's length, and
    // no overshoot past the target.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);

    // Within eps of each other (by distance).
    static bool Approximately(Vec3 a, Vec3 b, float eps = 1e-5f) { return (a - b).SqrLength() <= eps * eps; }

private:
    float& ZOrReportBadIndex(int i) {
        if (i != 2) Log::Error("Vec3: component index " + std::to_string(i) + " is outside 0..2; reading z");
        return z;
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

inline Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = MathUtil::Clamp01(t);
    const float lengthA = a.Length();
    const float lengthB = b.Length();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    const Vec3 from = a / lengthA;
    const Vec3 to = b / lengthB;
    const float angle = std::atan2(Cross(from, to).Length(), Dot(from, to));
    // The in-plane direction perpendicular to `from`, toward `to`; for opposite vectors any
    // perpendicular will do.
    Vec3 side = to - from * Dot(from, to);
    if (side.SqrLength() < 1e-12f) {
        side = Cross(from, std::fabs(from.y) < 0.99f ? Up() : Right());
    }
    side = side.Normalized();
    const float turned = angle * t;
    const Vec3 direction = from * std::cos(turned) + side * std::sin(turned);
    return direction * (lengthA + (lengthB - lengthA) * t);
}

inline Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = MathUtil::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    const Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;

    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace varn
