/*
 * Adds, scales, measures and interpolates pairs of floats held by value; the compound operators
 * are built on the plain ones, so a change to a plain operator reaches both.
 */
#pragma once

#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

// A 2D vector (screen positions, stick input, points in the unit circle).
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    // Compares x and y exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Unit length, or zero for a vector too short to have a direction.
    Vec2 Normalized() const {
        // The 1e-5 limit also keeps the division away from a zero length; (3, 4) has length 5 and
        // gives (0.6, 0.8).
        const float length = Length();
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, MathUtil::Clamp01(t)); }
    // A t outside 0..1 runs past the ends: from x 2 to x 10, t 1.5 gives 14, where Lerp stops at
    // 10.
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace varn
