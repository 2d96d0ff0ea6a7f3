#pragma once
// Rectangles of screen cells; the origin is at the top left.

#include <algorithm>

namespace zq {

struct bounds {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // The first column and the first row outside.
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(int column, int row) const {
        return column >= x && column < right() && row >= y && row < bottom();
    }
    constexpr bounds moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }

    bool operator==(const bounds&) const = default;
};

// The part of `a` inside `b`. Its width and height are never negative.
[[nodiscard]] constexpr bounds intersect_bounds(bounds a, bounds b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    return {x, y, std::max(0, std::min(a.right(), b.right()) - x), std::max(0, std::min(a.bottom(), b.bottom()) - y)};
}

} // namespace zq
