#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/MathUtil.h"

namespace varn {

// A linear RGBA colour, components nominally 0..1 (not clamped, so blends can overshoot).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // The engine's warm yellow rather than pure (1, 1, 0), which reads as greenish on screen.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // Blends every channel, alpha included; t is clamped.
    static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, MathUtil::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when absent).
    // Anything else gives nullopt and a warning naming the text.
    static std::optional<Color> FromHex(std::string_view text);
};

constexpr Color operator*(float s, Color c) {
    return c * s;
}

}  // namespace varn
