#include "Platform/Render/TriangleSplitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform {

namespace {

// What the rasteriser's product of a texel coordinate and four times the rounded doubled area must
// stay within.
constexpr double kProductLimit = static_cast<double>(std::numeric_limits<int32_t>::max());

// Deeper than any piece on a target of at most Texture::kMaxSide needs; stops runaway input.
constexpr int kMaxDepth = 48;

double Manhattan(const Vertex& p, const Vertex& q) {
  return std::fabs(static_cast<double>(q.x) - p.x) + std::fabs(static_cast<double>(q.y) - p.y);
}

float Span(const Vertex& p, const Vertex& q) { return std::max(std::fabs(q.x - p.x), std::fabs(q.y - p.y)); }

// Symmetric in its arguments, so both triangles sharing an edge get the very same corner.
Vertex Midpoint(const Vertex& p, const Vertex& q) {
  Vertex m;
  m.x = (p.x + q.x) * 0.5f;
  m.y = (p.y + q.y) * 0.5f;
  m.color = Color((p.color.r + q.color.r) * 0.5f, (p.color.g + q.color.g) * 0.5f, (p.color.b + q.color.b) * 0.5f,
                  (p.color.a + q.color.a) * 0.5f);
  m.u = (p.u + q.u) * 0.5f;
  m.v = (p.v + q.v) * 0.5f;
  return m;
}

}  // namespace

bool TriangleSplitter::Fits(const Vertex& a, const Vertex& b, const Vertex& c, double texelBound) {
  const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  // Corners are truncated to whole pixels first: each moves by less than a pixel on each axis,
  // which changes the doubled area by at most twice the edges' lengths (plus the corners' share).
  const double rounded = std::fabs(cross) + 2 * (Manhattan(a, b) + Manhattan(b, c) + Manhattan(c, a)) + 8;
  return 4 * texelBound * rounded <= kProductLimit;
}

float TriangleSplitter::SafeEdge(double texelBound) {
  // Edges at most s pixels wide and high: doubled area <= 2 s^2, each edge's length <= 2 s, so the
  // bound of Fits is at most 2 s^2 + 12 s + 8.
  const double m = kProductLimit / (4 * texelBound);
  const double s = (-12 + std::sqrt(80 + 8 * m)) / 4;
  return static_cast<float>(std::max(1.0, std::floor(s)));
}

bool TriangleSplitter::Split(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                             int textureHeight, float targetWidth, float targetHeight) {
  const size_t triangles = indices.size() / 3;
  if (triangles == 0 || textureWidth <= 0 || textureHeight <= 0) return false;
  for (const int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;  // SDL reports it
  // One bound for the whole call, so the halves of a quad decide alike.
  double texel = 0;
  for (const Vertex& v : vertices)
    texel = std::max({texel, std::fabs(static_cast<double>(v.u)) * textureWidth,
                      std::fabs(static_cast<double>(v.v)) * textureHeight});
  texel += 1;

  auto corner = [&](size_t t, int k) -> const Vertex& { return vertices[static_cast<size_t>(indices[t * 3 + k])]; };
  MarkRectangleCopies(vertices, indices);
  auto keep = [&](size_t t) { return copied_[t] || Fits(corner(t, 0), corner(t, 1), corner(t, 2), texel); };
  size_t first = 0;
  while (first < triangles && keep(first)) ++first;
  if (first == triangles) return false;

  textureWidth_ = textureWidth;
  textureHeight_ = textureHeight;
  vertices_.assign(vertices.begin(), vertices.end());
  indices_.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(first * 3));
  const float maxEdge = SafeEdge(texel);
  for (size_t t = first; t < triangles; ++t) {
    const Vertex& a = corner(t, 0);
    const Vertex& b = corner(t, 1);
    const Vertex& c = corner(t, 2);
    if (keep(t)) {
      indices_.insert(indices_.end(), indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                      indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    } else {
      Cut(a, b, c, texel, maxEdge, targetWidth, targetHeight);
    }
  }
  return true;
}

void TriangleSplitter::MarkRectangleCopies(std::span<const Vertex> vertices, std::span<const int> indices) {
  // The pairing SDL's software renderer does before rasterising: each triangle is matched with
  // the one before it (unless that one was already taken); two that share two corners and make an
  // upright rectangle of one colour are drawn as a scaled copy, which has no such bound.
  const size_t triangles = indices.size() / 3;
  copied_.assign(triangles, 0);
  auto at = [&](int k) -> const Vertex& { return vertices[static_cast<size_t>(k)]; };
  auto sameColor = [&](int p, int q) {
    const Color& a = at(p).color;
    const Color& b = at(q).color;
    return Color::Byte(a.r) == Color::Byte(b.r) && Color::Byte(a.g) == Color::Byte(b.g) &&
           Color::Byte(a.b) == Color::Byte(b.b) && Color::Byte(a.a) == Color::Byte(b.a);
  };
  bool havePrevious = false;
  int prev[3] = {0, 0, 0};
  for (size_t t = 0; t < triangles; ++t) {
    const int k0 = indices[t * 3];
    const int k1 = indices[t * 3 + 1];
    const int k2 = indices[t * 3 + 2];
    if (!havePrevious) {
      prev[0] = k0;
      prev[1] = k1;
      prev[2] = k2;
      havePrevious = true;
      continue;
    }
    int shared = 0;
    for (const int p : prev) shared += p == k0 || p == k1 || p == k2;
    bool rectangle = shared == 2;
    if (rectangle) {
      const float x0 = at(k0).x, y0 = at(k0).y, x1 = at(k1).x, y1 = at(k1).y, x2 = at(k2).x, y2 = at(k2).y;
      int a = 0;
      if (x0 <= x1 && y0 <= y1) {
        a = x0 <= x2 && y0 <= y2 ? k0 : k2;
      } else {
        a = x1 <= x2 && y1 <= y2 ? k1 : k2;
      }
      int b = 0;
      if (x0 >= x1 && y0 >= y1) {
        b = x0 >= x2 && y0 >= y2 ? k0 : k2;
      } else {
        b = x1 >= x2 && y1 >= y2 ? k1 : k2;
      }
      const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
      const int c2 = prev[0] != a && prev[0] != b ? prev[0] : (prev[1] != a && prev[1] != b ? prev[1] : prev[2]);
      auto square = [&](int corner) {
        return (at(a).x == at(corner).x && at(b).y == at(corner).y) ||
               (at(a).y == at(corner).y && at(b).x == at(corner).x);
      };
      rectangle = square(c) && square(c2) && sameColor(a, b) && sameColor(a, c) && sameColor(a, c2);
    }
    if (rectangle) {
      copied_[t - 1] = 1;
      copied_[t] = 1;
      havePrevious = false;
    } else {
      prev[0] = k0;
      prev[1] = k1;
      prev[2] = k2;
    }
  }
}

void TriangleSplitter::Cut(const Vertex& a, const Vertex& b, const Vertex& c, double texel, float maxEdge,
                           float targetWidth, float targetHeight) {
  pending_.clear();
  pending_.push_back({a, b, c, 0});
  while (!pending_.empty()) {
    const Piece p = pending_.back();
    pending_.pop_back();
    // Wholly outside the target (with a pixel to spare for rounding): nothing to draw.
    if (std::max({p.a.x, p.b.x, p.c.x}) < -1 || std::min({p.a.x, p.b.x, p.c.x}) > targetWidth + 1 ||
        std::max({p.a.y, p.b.y, p.c.y}) < -1 || std::min({p.a.y, p.b.y, p.c.y}) > targetHeight + 1)
      continue;
    const float ab = Span(p.a, p.b);
    const float bc = Span(p.b, p.c);
    const float ca = Span(p.c, p.a);
    const float longest = std::max({ab, bc, ca});
    // Coordinates that are not finite compare false and go on as they came.
    if (!(longest > maxEdge)) {
      Emit(p.a, p.b, p.c);
      continue;
    }
    if (p.depth >= kMaxDepth) {
      // Still too large here: it would read outside the texture, so it is left out.
      if (Fits(p.a, p.b, p.c, texel)) Emit(p.a, p.b, p.c);
      continue;
    }
    // Halve the longest edge, keeping the winding. Each edge longer than maxEdge is halved at its
    // own midpoint whichever triangle it is in, so neighbours meet at the same corners.
    const int depth = p.depth + 1;
    if (longest == ab) {
      const Vertex m = Midpoint(p.a, p.b);
      pending_.push_back({m, p.b, p.c, depth});
      pending_.push_back({p.a, m, p.c, depth});
    } else if (longest == bc) {
      const Vertex m = Midpoint(p.b, p.c);
      pending_.push_back({p.a, m, p.c, depth});
      pending_.push_back({p.a, p.b, m, depth});
    } else {
      const Vertex m = Midpoint(p.c, p.a);
      pending_.push_back({p.a, p.b, m, depth});
      pending_.push_back({m, p.b, p.c, depth});
    }
  }
}

Vertex TriangleSplitter::OnTexel(Vertex v) const {
  // The rasteriser truncates each corner's texture coordinate to a texel. A midpoint such as
  // 849.99994 texels stands for 850 and would drop to the texel before, on the neighbour's side of
  // a seam: corners are set in the middle of the texel they stand for.
  // The far edge stays at 1: SDL refuses a whole call with a coordinate past it.
  auto snap = [](float coordinate, int size) {
    const double texel = std::floor(static_cast<double>(coordinate) * size + 1e-3);
    if (texel < 0 || texel > size) return coordinate;
    if (texel == size) return 1.0f;
    return static_cast<float>((texel + 0.5) / size);
  };
  v.u = snap(v.u, textureWidth_);
  v.v = snap(v.v, textureHeight_);
  return v;
}

void TriangleSplitter::Emit(const Vertex& a, const Vertex& b, const Vertex& c) {
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(OnTexel(a));
  vertices_.push_back(OnTexel(b));
  vertices_.push_back(OnTexel(c));
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace Platform
