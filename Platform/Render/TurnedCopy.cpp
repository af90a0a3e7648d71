#include "Platform/Render/TurnedCopy.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {

bool SameColor(const Color& a, const Color& b) {
  return Color::Byte(a.r) == Color::Byte(b.r) && Color::Byte(a.g) == Color::Byte(b.g) &&
         Color::Byte(a.b) == Color::Byte(b.b) && Color::Byte(a.a) == Color::Byte(b.a);
}

// `value` texels when it lies on a whole texel (a sprite's rectangle in its atlas), else -1.
int WholeTexel(float uv, int size) {
  const double texel = static_cast<double>(uv) * size;
  const double whole = std::round(texel);
  return std::abs(texel - whole) < 0.02 ? static_cast<int>(whole) : -1;
}

// The largest copy taken, in pixels (a turned panel is well within it).
constexpr double kMaxPixels = 2048.0 * 1024.0;

}  // namespace

bool TurnedCopy::Find(std::span<const Vertex> vertices, const int first[3], const int second[3], int textureWidth,
                      int textureHeight, TurnedCopy& out) {
  // The four corners: the first triangle's, and the one corner of the second it lacks; the two
  // triangles must share exactly two corners.
  int corners[4] = {first[0], first[1], first[2], -1};
  int shared = 0;
  for (int k = 0; k < 3; ++k) {
    const int index = second[k];
    if (index == first[0] || index == first[1] || index == first[2]) {
      ++shared;
    } else {
      corners[3] = index;
    }
  }
  if (shared != 2 || corners[3] < 0) return false;
  for (int index : corners)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;

  // Sort the corners by their texels: a (low u, low v), b (high u, low v), d (low u, high v),
  // c (high u, high v).
  float u0 = vertices[corners[0]].u, u1 = u0, v0 = vertices[corners[0]].v, v1 = v0;
  for (int index : corners) {
    u0 = std::min(u0, vertices[index].u);
    u1 = std::max(u1, vertices[index].u);
    v0 = std::min(v0, vertices[index].v);
    v1 = std::max(v1, vertices[index].v);
  }
  if (!(u1 > u0) || !(v1 > v0)) return false;
  const Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  for (int index : corners) {
    const Vertex& v = vertices[index];
    const bool highU = v.u == u1, highV = v.v == v1;
    if ((!highU && v.u != u0) || (!highV && v.v != v0) || at[highV][highU]) return false;
    at[highV][highU] = &v;
  }
  const Vertex& a = *at[0][0];
  const Vertex& b = *at[0][1];
  const Vertex& d = *at[1][0];
  const Vertex& c = *at[1][1];
  // The second triangle's missing corner and the first's unshared one are opposite: the pair
  // covers the quad rather than overlapping on half of it.
  const Vertex& lone = vertices[corners[3]];
  const bool diagonalAC = &lone == &b || &lone == &d;
  int firstLone = -1;
  for (int k = 0; k < 3; ++k)
    if (first[k] != second[0] && first[k] != second[1] && first[k] != second[2]) firstLone = first[k];
  if (firstLone < 0) return false;
  const Vertex& other = vertices[firstLone];
  if (diagonalAC ? !((&lone == &b && &other == &d) || (&lone == &d && &other == &b))
                 : !((&lone == &a && &other == &c) || (&lone == &c && &other == &a)))
    return false;
  if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return false;

  const double exX = b.x - a.x, exY = b.y - a.y;
  const double eyX = d.x - a.x, eyY = d.y - a.y;
  const double width = std::hypot(exX, exY), height = std::hypot(eyX, eyY);
  // SDL scales and turns a copy through whole images of its size: huge ones stay triangles.
  if (width < 1 || height < 1 || width * height > kMaxPixels) return false;
  // A rectangle: the far corner closes the parallelogram, the sides are square to each other.
  if (std::abs(a.x + exX + eyX - c.x) > 0.05 || std::abs(a.y + exY + eyY - c.y) > 0.05) return false;
  if (std::abs(exX * eyX + exY * eyY) > 1e-3 * width * height) return false;
  // Off the axes (SDL copies axis-aligned rectangles itself).
  if (std::abs(exY) < 1e-3 * width || std::abs(exX) < 1e-3 * width) return false;

  const int x0 = WholeTexel(u0, textureWidth), x1 = WholeTexel(u1, textureWidth);
  const int y0 = WholeTexel(v0, textureHeight), y1 = WholeTexel(v1, textureHeight);
  if (x0 < 0 || x1 <= x0 || y0 < 0 || y1 <= y0 || x1 > textureWidth || y1 > textureHeight) return false;

  out.srcX = x0;
  out.srcY = y0;
  out.srcWidth = x1 - x0;
  out.srcHeight = y1 - y0;
  // Rows that run against the turned x axis's right-hand normal are mirrored.
  out.flipVertical = exX * eyY - exY * eyX < 0;
  const double centreX = (a.x + c.x) / 2.0, centreY = (a.y + c.y) / 2.0;
  out.width = static_cast<float>(width);
  out.height = static_cast<float>(height);
  out.x = static_cast<float>(centreX - width / 2.0);
  out.y = static_cast<float>(centreY - height / 2.0);
  out.degrees = std::atan2(exY, exX) * 180.0 / std::numbers::pi;
  out.color = a.color;
  return true;
}

bool TurnedCopy::Adjoin(std::span<const Vertex> vertices, std::span<const int> a, std::span<const int> b) {
  auto at = [&](int index) -> const Vertex* {
    return index >= 0 && static_cast<size_t>(index) < vertices.size() ? &vertices[index] : nullptr;
  };
  // Corners of `a` (each place counted once) that are also corners of `b`.
  int shared = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const Vertex* p = at(a[i]);
    if (!p) continue;
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) {
      const Vertex* q = at(a[j]);
      seen = q && std::abs(q->x - p->x) < 0.01f && std::abs(q->y - p->y) < 0.01f;
    }
    if (seen) continue;
    for (const int index : b) {
      const Vertex* q = at(index);
      if (q && std::abs(q->x - p->x) < 0.01f && std::abs(q->y - p->y) < 0.01f) {
        ++shared;
        break;
      }
    }
  }
  return shared >= 2;
}

}  // namespace Platform
