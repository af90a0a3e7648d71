/*
 * Draws the autumn scene in three separate layers: a sunset backdrop, a leaf-covered floor and
 * pumpkins at the sides. Within a layer, later shapes cover earlier ones, so the order of the
 * calls is the depth order. Random placement uses generators seeded with constants.
 */
#include "tools/contentgen/AutumnBackground.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// The point (x, y) is the middle of the base: each lobe is centred half of s above y with a half
// height of 0.5 * s, so the pumpkin stands on y.
void AutumnBackground::Pumpkin(cairo_t* cr, double x, double y, double s) {
  const Color c = Color::Hex(0xff8a1f);
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    Draw::Ellipse(cr, x + k * s * 0.28, y - s * 0.5, s * 0.38, s * 0.5);
    Draw::FillBall(cr, x + k * s * 0.28, y - s * 0.55, s * 0.5, k == 0 ? c.Lighter(0.1) : c, 0.35, 0.3);
    Outline(cr, c, 4);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - s * 0.95);
  cairo_curve_to(cr, x, y - s * 1.2, x + s * 0.15, y - s * 1.25, x + s * 0.25, y - s * 1.3);
  Draw::StrokeKeep(cr, Color::Hex(0x3a5a1a), s * 0.16);
  // The thinner stroke over the same path leaves a dark edge of 0.03 * s on each side of the
  // stalk.
  Draw::StrokeKeep(cr, Color::Hex(0x6a8a2a), s * 0.1);
  cairo_new_path(cr);
}

void AutumnBackground::Backdrop(cairo_t* cr) const {
  // Autumn sunset.
  Rng rng(61737);
  Vertical(cr, 0, 0, W, H, {{0, 0xff8a7a}, {0.45, 0xffc28a}, {0.75, 0xffe6b8}, {1, 0xffe6b8}});
  Glow(cr, 540, 1250, 600, Color::Hex(0xfff0a0), 0.8);
  cairo_new_path(cr);
  Draw::Circle(cr, 540, 1250, 190);
  Draw::FillKeep(cr, Color::Hex(0xffd25a));
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    const double y = 300 + i * 170;
    cairo_move_to(cr, rng.Range(-50, 300), y);
    cairo_curve_to(cr, 300, y - 30, 700, y + 30, rng.Range(800, 1130), y);
    Draw::StrokeKeep(cr, Color::Hex(0xffb0a0).WithAlpha(0.6), rng.Range(18, 34));
  }
  cairo_new_path(cr);
  // The five birds are gathered into one path and stroked once after the loop.
  for (int i = 0; i < 5; ++i) {
    const double x = 200 + i * 140, y = 500 + (i % 2) * 50;
    cairo_move_to(cr, x - 22, y - 8);
    cairo_curve_to(cr, x - 10, y - 16, x - 4, y - 10, x, y);
    cairo_curve_to(cr, x + 4, y - 10, x + 10, y - 16, x + 22, y - 8);
  }
  Draw::StrokeKeep(cr, Color::Hex(0x7a3a3a).WithAlpha(0.7), 5);
  cairo_new_path(cr);
  Hills(cr, 1420, 70, H, Color::Hex(0xe08a4a), 81);
  Hills(cr, 1540, 50, H, Color::Hex(0xc8703a), 82);
}

void AutumnBackground::Bottom(cairo_t* cr) const {
  // Autumn field.
  const Color field = Color::Hex(0xc8783a);
  FloorBody(cr, field, kFloor);
  const Color leafColors[3] = {Color::Hex(0xff8a1f), Color::Hex(0xe0402a), Color::Hex(0xffc23a)};
  // The save is paired with the restore after the loop; without it the clip would stay on for
  // later drawing.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kBottomW, kBottomH);
  cairo_clip(cr);
  Rng leaves(88);
  for (int i = 0; i < 60; ++i) {
    // The range starts 10 units above the floor line, so some leaves break its straight edge.
    const double x = leaves.Range(0, kBottomW), y = leaves.Range(kFloor - 10, kBottomH), a = leaves.Range(0, 2 * kPi);
    cairo_new_path(cr);
    Draw::Leaf(cr, x, y, x + 40 * std::cos(a), y + 40 * std::sin(a), 22);
    Draw::FillKeep(cr, leafColors[i % 3]);
    Draw::StrokeKeep(cr, leafColors[i % 3].Darker(0.35), 2.5);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
}

void AutumnBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Pumpkin(cr, x, y, 110);
    Pumpkin(cr, x + d * 120, y, 70);
  });
}

}  // namespace ContentGen
