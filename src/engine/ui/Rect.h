#pragma once
/// Rect: an axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in UI units.
#include <algorithm>

#include "engine/math/Vector2.h"

namespace bv {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a point on the border of two rects hits both (the one on top wins).
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect& o) const { return min() == o.min() && size() == o.size(); }
    /// The part of this rectangle inside the other; an empty one (zero size) at the nearest edge when
    /// they do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        const float x0 = std::clamp(x, o.xMin(), o.xMax());
        const float y0 = std::clamp(y, o.yMin(), o.yMax());
        const float x1 = std::max(std::clamp(xMax(), o.xMin(), o.xMax()), x0);
        const float y1 = std::max(std::clamp(yMax(), o.yMin(), o.yMax()), y0);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// Distances in pixels from the screen's edges that the screen does not show whole (a notch, rounded
/// corners, a gesture bar).
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const Insets&) const = default;
};

}  // namespace bv
