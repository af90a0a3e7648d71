#pragma once
#include <cmath>

#include "Platform/Core/Vector2.h"

namespace Platform {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Drawing turns a graphic's local
// points into pixels with one of these, worked out once per graphic.
struct Affine2D {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This map after `inner`: (this * inner)(p) = this(inner(p)).
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // The inverse; identity when the map is degenerate.
  Affine2D Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Length one local unit along x becomes (for text sizes and pixel snapping).
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }
  // No rotation or shear: the axes stay the axes.
  bool IsAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }

  static constexpr Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Scale by `s` around the point (x, y).
  static constexpr Affine2D ScaleAround(float s, float x, float y) { return {s, 0, 0, s, x - s * x, y - s * y}; }
};

}  // namespace Platform
