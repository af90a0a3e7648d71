/*
 * Paints a seaside scene in three independent steps: Backdrop lays sky, sun, clouds and sea,
 * Bottom the sand, and Decoration the props. Paint goes on back to front, so the order of calls
 * decides what covers what. Paths are cleared between shapes because the fill and stroke calls
 * leave them in place, and a leftover path would be painted again.
 */
#include "tools/contentgen/BeachBackground.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void BeachBackground::Starfish(cairo_t* cr, double x, double y, double s, const Color& c, double angle) {
  cairo_new_path(cr);
  Draw::SoftStar(cr, x, y, s, s * 0.45, 5, angle);
  Draw::FillBall(cr, x, y, s, c, 0.4, 0.3);
  Outline(cr, c, 4);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    // Subtracting kPi / 2 points the first arm up at angle 0, since y grows downwards. With s = 52
    // the two dots on an arm sit 15.6 and 31.2 from the centre.
    const double a = angle - kPi / 2 + i * 2 * kPi / 5;
    for (int k = 1; k <= 2; ++k) {
      Draw::Circle(cr, x + s * 0.3 * k * std::cos(a), y + s * 0.3 * k * std::sin(a), s * 0.06);
      Draw::FillKeep(cr, c.Lighter(0.5));
      cairo_new_path(cr);
    }
  }
}

void BeachBackground::Shell(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - s * 1.3, y - s * 0.2, x - s * 0.9, y - s * 1.3, x, y - s * 1.2);
  cairo_curve_to(cr, x + s * 0.9, y - s * 1.3, x + s * 1.3, y - s * 0.2, x, y);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.6, s, c, 0.4, 0.3);
  Outline(cr, c, 4);
  cairo_new_path(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x, y - s * 0.05);
    // The ribs fan out from the hinge and end lower towards the sides, following the rounded rim:
    // the middle one ends 1.05 s up, the outer two 0.75 s up.
    cairo_line_to(cr, x + i * s * 0.36, y - s * 1.05 + std::abs(i) * s * 0.15);
  }
  Draw::StrokeKeep(cr, c.Darker(0.3), 3);
  cairo_new_path(cr);
}

void BeachBackground::Backdrop(cairo_t* cr) const {
  // Beach: sky, sun and the sea.
  Rng rng(15435);
  Vertical(cr, 0, 0, W, H, {{0, 0x5ecbff}, {0.55, 0xbdeaff}, {0.68, 0xfff0d0}, {1, 0xfff0d0}});
  Glow(cr, 260, 360, 420, Color::Hex(0xfff0a0), 0.9);
  cairo_new_path(cr);
  Draw::Circle(cr, 260, 360, 120);
  Draw::FillKeep(cr, Color::Hex(0xffe27a));
  cairo_new_path(cr);
  Cloud(cr, 780, 300, 70, 0.9);
  Cloud(cr, 520, 700, 55, 0.8);
  Band(cr, 1300, 400, Color::Hex(0x3fc6f0), Color::Hex(0x1a8fd0));
  for (int i = 0; i < 9; ++i) {
    cairo_new_path(cr);
    const double y = 1330 + i * 40;
    // The gap is drawn anew at each step. It is at least 140 and a crest is 70 wide, so crests in
    // a row do not overlap.
    for (double x = rng.Range(-100, 0); x < W; x += rng.Range(140, 260)) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 20, y - 10, x + 50, y - 10, x + 70, y);
    }
    Draw::StrokeKeep(cr, Color(1, 1, 1, 0.55), 5);
  }
  cairo_new_path(cr);
}

void BeachBackground::Bottom(cairo_t* cr) const {
  // Sand.
  const Color sand = Color::Hex(0xf6d38a);
  FloorBody(cr, sand, kFloor - 8);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    const double y = kFloor + 40 + i * 50;
    cairo_move_to(cr, 0, y);
    // Each ripple ends at the height where the next one starts, so a row is one unbroken curve.
    for (double x = 0; x <= kBottomW; x += 60) cairo_curve_to(cr, x + 15, y - 8, x + 45, y - 8, x + 60, y);
    Draw::StrokeKeep(cr, sand.Darker(0.15).WithAlpha(0.6), 4);
  }
  cairo_new_path(cr);
  Band(cr, kFloor - 8, 16, Color::Hex(0xfff4d0), sand.Lighter(0.2), kBottomW);
}

void BeachBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    // Multiplying the tilt and the shell's offset by d mirrors the pair when d changes sign.
    Starfish(cr, x, y - 50, 52, Color::Hex(0xff7a5a), d * 0.3);
    Shell(cr, x + d * 110, y - 8, 40, Color::Hex(0xffd0e0));
  });
}

}  // namespace ContentGen
