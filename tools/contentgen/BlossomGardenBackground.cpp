/*
 * Paints a garden in three independent steps: Backdrop with two flowering branches, loose petals
 * and hills, Bottom with a row of paving stones in grass, and Decoration with a lantern and a
 * flower. Petals is shared by the first two, with its own seed, count and height range for each.
 * Later shapes cover earlier ones, so the order of calls sets the depth.
 */
#include "tools/contentgen/BlossomGardenBackground.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// Builds the lantern upwards from its foot at (x, y), with sizes as fractions of s. The post ends
// at 0.9 s, where the housing begins, and the housing ends at 1.35 s, where the roof begins. For s
// = 150 that is 135 and 202.5.
void BlossomGardenBackground::Lantern(cairo_t* cr, double x, double y, double s) {
  const Color stone = Color::Hex(0xb8b0c8);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.15, y - s * 0.9, s * 0.3, s * 0.9, 6);
  Draw::FillBall(cr, x, y - s * 0.5, s * 0.5, stone, 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.32, y - s * 1.35, s * 0.64, s * 0.45, 10);
  Draw::FillBall(cr, x, y - s * 1.1, s * 0.6, stone, 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.16, y - s * 1.28, s * 0.32, s * 0.3, 6);
  Draw::FillKeep(cr, Color::Hex(0xffe08a));
  cairo_new_path(cr);
  // Centred on the lit window, which spans 0.98 s to 1.28 s, and painted before the roof so that
  // the roof covers the glow where they meet.
  Glow(cr, x, y - s * 1.13, s * 0.7, Color::Hex(0xffd060), 0.45);
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.55, y - s * 1.35);
  cairo_curve_to(cr, x - s * 0.2, y - s * 1.7, x + s * 0.2, y - s * 1.7, x + s * 0.55, y - s * 1.35);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 1.5, s * 0.6, stone.Darker(0.1), 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
}

void BlossomGardenBackground::Petals(cairo_t* cr, uint64_t seed, int count, double y0, double y1, double size) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), a = rng.Range(0, 2 * kPi), s = size * rng.Range(0.6, 1.2);
    cairo_new_path(cr);
    Draw::Petal(cr, x, y, 0, s, s * 0.8, a, 0.6);
    Draw::FillKeep(cr, Color::Hex(0xffc2d9).WithAlpha(0.9));
    Draw::StrokeKeep(cr, Color::Hex(0xf08ab0).WithAlpha(0.8), 2);
  }
  cairo_new_path(cr);
}

void BlossomGardenBackground::Backdrop(cairo_t* cr) const {
  // Blossom garden.
  Vertical(cr, 0, 0, W, H, {{0, 0xffe6f2}, {0.6, 0xf2e0ff}, {1, 0xe0d8ff}});
  for (int side = 0; side < 2; ++side) {
    // dir mirrors the branch: the left one grows right from x = -20, the right one grows left from
    // W + 20 and hangs 120 lower.
    const double x0 = side ? W + 20 : -20, dir = side ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 160 + side * 120);
    cairo_curve_to(cr, x0 + dir * 200, 120 + side * 120, x0 + dir * 300, 220 + side * 120, x0 + dir * 460,
                   180 + side * 120);
    Draw::StrokeKeep(cr, Color::Hex(0x7a4a4a), 22);
    cairo_new_path(cr);
    Rng blossoms(1000 + side);
    for (int i = 0; i < 14; ++i) {
      const double t = blossoms.Range(0.1, 1.0);
      const double bx = x0 + dir * 460 * t, by = 170 + side * 120 + blossoms.Range(-60, 60);
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        // The circles have radius 15 but sit 16 from the middle, so they stop 1 short of it; the
        // disc of radius 6 drawn next covers that gap.
        Draw::Circle(cr, bx + 16 * std::cos(a), by + 16 * std::sin(a), 15);
      }
      Draw::FillKeep(cr, Color::Hex(0xffbcd6));
      Draw::StrokeKeep(cr, Color::Hex(0xf08ab0), 2.5);
      cairo_new_path(cr);
      Draw::Circle(cr, bx, by, 6);
      Draw::FillKeep(cr, Color::Hex(0xff6a9a));
      cairo_new_path(cr);
    }
  }
  Petals(cr, 1010, 26, 350, 1500, 30);
  Hills(cr, 1500, 60, H, Color::Hex(0xd8c8f0), 101);
}

void BlossomGardenBackground::Bottom(cairo_t* cr) const {
  // Blossom garden path.
  const Color ground = Color::Hex(0xb8d890);
  FloorBody(cr, ground, kFloor + 10);
  for (int i = 0; i < 8; ++i) {
    cairo_new_path(cr);
    // Stones are 110 wide at a pitch of 135, which leaves gaps of 25, and the odd ones sit 30
    // lower.
    Draw::RoundRect(cr, 30 + i * 135, kFloor + 60 + (i % 2) * 30, 110, 60, 26);
    Draw::FillBall(cr, 85 + i * 135, kFloor + 90, 60, Color::Hex(0xe6def0), 0.3, 0.2);
    Outline(cr, Color::Hex(0xb8b0c8), 4);
  }
  cairo_new_path(cr);
  GrassEdge(cr, kFloor - 4, kBottomW, Color::Hex(0x8cc86a), 107);
  // Comes last so that the fallen petals lie on top of the stones and the grass.
  Petals(cr, 1077, 16, kFloor, kBottomH - 20, 22);
}

void BlossomGardenBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Lantern(cr, x, y, 150);
    Flower(cr, x + d * 110, y, 30, Color::Hex(0xffb0cc), 60);
  });
}

}  // namespace ContentGen
