/*
 * Gives four floats value-type arithmetic in which w is a full fourth component of sums, lengths
 * and dot products, not a homogeneous divisor.
 */
#pragma once

#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

// A 4D vector (shader parameters, packed values).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Vec4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vec4 One() { return {1, 1, 1, 1}; }

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vec4& operator+=(Vec4 o) { return *this = *this + o; }
    constexpr Vec4& operator-=(Vec4 o) { return *this = *this - o; }
    constexpr Vec4& operator*=(float s) { return *this = *this * s; }
    constexpr Vec4& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec4&) const = default;

    float SqrLength() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(SqrLength()); }
    // w counts toward the length: (1, 1, 1, 1) has length 2 and becomes (0.5, 0.5, 0.5, 0.5), so
    // x, y and z alone need not have unit length afterwards. A length of 1e-5 or less gives zero
    // instead of a division.
    Vec4 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vec4 a, Vec4 b) { return (a - b).Length(); }
    // Limiting t to 0..1 keeps the result between a and b; LerpUnclamped extrapolates.
    static Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * MathUtil::Clamp01(t); }
    static Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
};

// Lets the scalar stand on the left, which the member operator can't accept.
constexpr Vec4 operator*(float s, Vec4 v) {
    return v * s;
}

}  // namespace varn
