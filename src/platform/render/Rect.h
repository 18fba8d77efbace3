#pragma once

#include "platform/engine/MathUtil.h"
#include "platform/engine/Vec2.h"

namespace varn {

// An axis-aligned rectangle: x, y is the minimum corner. Screen and canvas rectangles use
// y up with the origin at the bottom-left, as mouse and touch positions do.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    // The rectangle spanning two corners given in any order.
    static Rect FromCorners(Vec2 a, Vec2 b) {
        const Vec2 min{MathUtil::Min(a.x, b.x), MathUtil::Min(a.y, b.y)};
        const Vec2 max{MathUtil::Max(a.x, b.x), MathUtil::Max(a.y, b.y)};
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersection(const Rect& a, const Rect& b) {
        const float minX = MathUtil::Max(a.x, b.x);
        const float minY = MathUtil::Max(a.y, b.y);
        const float maxX = MathUtil::Min(a.x + a.width, b.x + b.width);
        const float maxY = MathUtil::Min(a.y + a.height, b.y + b.height);
        return {minX, minY, MathUtil::Max(0.0f, maxX - minX), MathUtil::Max(0.0f, maxY - minY)};
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Inclusive at the minimum edges, exclusive at the maximum ones, so that two
    // rectangles sharing an edge never both contain a point on it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace varn
