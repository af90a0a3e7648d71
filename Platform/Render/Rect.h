#pragma once
#include <algorithm>

#include "Platform/Core/Vector2.h"

namespace Platform {

// An axis-aligned rectangle: its minimum corner and its size. In canvas and world space the
// minimum corner is the bottom left; in pixel space (renderers) it is the top left.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  // Inclusive of the minimum edges, exclusive of the maximum ones.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The common part; empty (zero size) when they do not overlap.
  constexpr Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax());
    const float y1 = std::min(yMax(), o.yMax());
    return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect{x0, y0, 0, 0};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Platform
