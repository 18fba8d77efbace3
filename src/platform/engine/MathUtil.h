#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace varn {

// Arithmetic arguments of which at least one is floating point.
template <typename... T>
concept MixedWithFloat = (std::is_arithmetic_v<T> && ...) && (std::floating_point<T> || ...);

// Scalar helpers shared by the whole engine. Angles are in degrees unless a name says
// otherwise. Everything here is pure and allocation-free, so it is safe per frame.
class MathUtil {
public:
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    // The float machine epsilon: the gap between 1 and the next float.
    static constexpr float kEpsilon = FLT_EPSILON;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    // Mixed int/float arguments (Clamp(x, 0, 1) with a float x) clamp as floats instead of
    // failing to pick an overload.
    template <typename A, typename B, typename C>
    static float Clamp(A value, B min, C max) requires MixedWithFloat<A, B, C> {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Lerp along the shortest way round the circle; t is clamped.
    static float LerpAngle(float a, float b, float t);

    // Steps current toward target by at most maxDelta without passing it. A negative
    // maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Wraps t into [0, length]; length must be positive.
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    // Hermite ease between from and to; t is clamped.
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring toward target, reaching it in about smoothTime seconds and
    // never overshooting it. velocity is the caller's state between calls. A deltaTime of 0
    // or less leaves everything unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // SmoothDamp for angles: heads for target the short way round (350 -> 10 climbs through
    // 360), so the result may leave [0, 360).
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // Nearest integer with ties to even (2.5 -> 2, 3.5 -> 4), independent of the floating
    // point environment.
    static float Round(float value);
    // The int conversions saturate at the int range; NaN gives 0.
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    // 1 for value >= 0 (also for -0), -1 otherwise.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    // Equal within a relative 1e-6 or an absolute 8 epsilons near zero.
    static bool Approximately(float a, float b);

    static float Abs(float value) { return std::fabs(value); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    template <typename A, typename B>
    static float Min(A a, B b) requires MixedWithFloat<A, B> {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <typename A, typename B>
    static float Max(A a, B b) requires MixedWithFloat<A, B> {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }

private:
    static int SaturatingToInt(float integral);
};

}  // namespace varn
