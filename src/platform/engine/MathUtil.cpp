/*
 * Implements the scalar easing, angle, spring and rounding helpers. The angle functions reduce a
 * difference to the short way round through Repeat, then reuse the linear versions. The int
 * conversions round first and then share one saturating cast.
 */
#include "platform/engine/MathUtil.h"

namespace varn {

float MathUtil::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MathUtil::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the raw difference of -340 wraps to 20, so t = 0.5 gives 360; the result is
    // not wrapped back.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta never passes this test, so 5 toward 10 by -2 gives 3.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MathUtil::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the caller's own target is returned, not its equivalent a full turn away: 350
    // toward 10 gives 10 with a step of 30, but 355 with a step of 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float MathUtil::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MathUtil::Repeat(float t, float length) {
    // The clamp catches rounding in the division and product that would land just outside the
    // range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float MathUtil::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat over 6 keeps 5, and 3 - |5 - 3| gives 1.
    return length - std::fabs(t - length);
}

float MathUtil::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float MathUtil::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                           float deltaTime) {
    // Written as a negation so that a NaN step also returns early.
    if (!(deltaTime > 0.0f)) return current;
    // A zero smooth time would divide by zero; the floor keeps it a very stiff spring.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance limits the speed: maxSpeed 10 with smoothTime 0.5 treats the target as
    // at most 5 away.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The polynomial decay approximates exp(-x); for large steps it can carry the value past
    // the target, which a spring must never do.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Leftover velocity would push the next call past the target.
        velocity = 0.0f;
    }
    return output;
}

float MathUtil::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                float deltaTime) {
    // Restates the target near current, so 350 toward 10 aims at 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float MathUtil::Round(float value) {
    // value - trunc(value) is exact, so only a true half takes the tie branch.
    if (std::fabs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value * 0.5f);
    return std::round(value);
}

int MathUtil::SaturatingToInt(float integral) {
    if (std::isnan(integral)) return 0;
    // 2^31 is exactly representable; anything at or above it does not fit an int.
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (integral <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

int MathUtil::RoundToInt(float value) {
    return SaturatingToInt(Round(value));
}
int MathUtil::FloorToInt(float value) {
    return SaturatingToInt(std::floor(value));
}
int MathUtil::CeilToInt(float value) {
    return SaturatingToInt(std::ceil(value));
}

bool MathUtil::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
}

}  // namespace varn
