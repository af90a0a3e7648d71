/*
 * Paints an underwater scene with Cairo as separate layers: water with rays and bubbles, a sandy
 * floor, and plants at the sides. The shape helpers trace a path and paint it, then clear it so
 * the next shape starts empty. Random placement comes from generators seeded inside each call, so
 * no state passes between layers.
 */
#include "tools/contentgen/UnderSeaBackground.h"

#include <cmath>
#include <functional>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void UnderSeaBackground::Rock(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s, y - s * 0.8, x - s * 0.3, y - s, x + s * 0.2, y - s * 0.9);
  cairo_curve_to(cr, x + s * 0.9, y - s * 0.75, x + s, y - s * 0.3, x + s, y);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.5, s, c, 0.3, 0.35);
  Outline(cr, c, 4);
  cairo_new_path(cr);
}

void UnderSeaBackground::Coral(cairo_t* cr, double x, double y, double s, const Color& c, uint64_t seed) {
  Rng rng(seed);
  cairo_new_path(cr);
  // The angle is measured from straight up, and y grows downwards, hence the minus before the
  // cosine. Depth 3 gives 1 + 2 + 4 + 8 = 15 segments, gathered in one path so that no outline
  // cuts across a joint.
  std::function<void(double, double, double, double, int)> branch = [&](double bx, double by, double a, double len,
                                                                        int depth) {
    const double ex = bx + len * std::sin(a), ey = by - len * std::cos(a);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    if (depth > 0) {
      branch(ex, ey, a - rng.Range(0.3, 0.6), len * 0.7, depth - 1);
      branch(ex, ey, a + rng.Range(0.3, 0.6), len * 0.7, depth - 1);
    }
  };
  branch(x, y, 0, s * 0.45, 3);
  // The wider dark stroke goes first and shows as a rim of s * 0.025 on each side, 3.75 at s =
  // 150.
  Draw::StrokeKeep(cr, c.Darker(0.45), s * 0.17);
  Draw::StrokeKeep(cr, c, s * 0.12);
  cairo_new_path(cr);
}

void UnderSeaBackground::Seaweed(cairo_t* cr, double x, double y, double s, const Color& c) {
  for (int k = -1; k <= 1; ++k) {
    cairo_new_path(cr);
    const double bx = x + k * s * 0.18;
    cairo_move_to(cr, bx, y);
    // k also shifts the phase of the sway, so the three blades bend differently. At s = 190 the
    // middle one rises 197.6 and the outer two 85% of that.
    for (int i = 1; i <= 8; ++i)
      cairo_line_to(cr, bx + std::sin(i * 0.9 + k) * s * 0.12, y - i * s * 0.13 * (1 - 0.15 * std::abs(k)));
    Draw::StrokeKeep(cr, c.Darker(0.4), s * 0.13);
    Draw::StrokeKeep(cr, c, s * 0.09);
  }
  cairo_new_path(cr);
}

void UnderSeaBackground::Backdrop(cairo_t* cr) const {
  // Under the sea.
  Vertical(cr, 0, 0, W, H, {{0, 0x4fd2f0}, {0.5, 0x1a9ac8}, {1, 0x0b5c92}});
  Rays(cr, 540, -200, 16, 2200, Color::Hex(0xffffff), 0.12, 0.9);
  Bubbles(cr, 404, 40, 100, 1600);
  Hills(cr, 1560, 60, H, Color::Hex(0x0e6fa0), 41);
}

void UnderSeaBackground::Bottom(cairo_t* cr) const {
  // Sea floor.
  Rng rng(16399);
  const Color sand = Color::Hex(0xe6cf92);
  FloorBody(cr, sand, kFloor);
  for (int i = 0; i < 7; ++i)
    Rock(cr, rng.Range(0, kBottomW), kFloor + rng.Range(30, 80), rng.Range(24, 44), Color::Hex(0x8a9aa8));
  for (int i = 0; i < 30; ++i) {
    cairo_new_path(cr);
    Draw::Circle(cr, rng.Range(0, kBottomW), rng.Range(kFloor + 100, kBottomH), rng.Range(3, 7));
    Draw::FillKeep(cr, sand.Darker(0.25).WithAlpha(0.5));
  }
  cairo_new_path(cr);
}

void UnderSeaBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    // The position doubles as the seed, giving corals at different x their own branching.
    Coral(cr, x, y, 150, Color::Hex(0xff7aa8), static_cast<uint64_t>(x));
    Seaweed(cr, x + d * 110, y, 190, Color::Hex(0x3cc46a));
  });
}

}  // namespace ContentGen
