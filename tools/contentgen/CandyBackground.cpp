/*
 * Paints a land of sweets in three independent steps: a dotted sky, a cake with icing, and a
 * lollipop with a candy cane. Thick lines get their rims from stroking one path several times,
 * each stroke narrower than or as wide as the last. Dashes and clips are context state, so the
 * helpers undo them before they return.
 */
#include "tools/contentgen/CandyBackground.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// (x, y) is the foot of the stick. The disc is centred 1.9 s up with radius 0.6 s, so it reaches
// down to 1.3 s and covers the stick's end at 1.6 s.
void CandyBackground::Lollipop(cairo_t* cr, double x, double y, double s, const Color& a, const Color& b) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 1.6);
  Draw::StrokeKeep(cr, Color::Hex(0xd8c8b8), s * 0.14);
  Draw::StrokeKeep(cr, Color::Hex(0xfffaf2), s * 0.09);
  cairo_new_path(cr);
  const double cy = y - s * 1.9;
  Draw::Circle(cr, x, cy, s * 0.6);
  Draw::FillKeep(cr, b);
  cairo_save(cr);
  // Keeps the swirl inside the disc. The restore lifts the clip again, so the outline is drawn at
  // its full width.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= 30; ++i) {
      // Each arm is traced outwards along one edge and back along another 0.7 radians further on.
      // The angle grows with r, reaching 3 radians of twist at the rim. Every arm starts at the
      // centre, so the four join there.
      const double r = s * 0.6 * i / 30, ang = k * kPi / 2 + r / s * 5;
      cairo_line_to(cr, x + r * std::cos(ang), cy + r * std::sin(ang));
    }
    for (int i = 30; i >= 0; --i) {
      const double r = s * 0.6 * i / 30, ang = k * kPi / 2 + 0.7 + r / s * 5;
      cairo_line_to(cr, x + r * std::cos(ang), cy + r * std::sin(ang));
    }
    cairo_close_path(cr);
  }
  Draw::FillKeep(cr, a);
  cairo_restore(cr);
  cairo_new_path(cr);
  Draw::Circle(cr, x, cy, s * 0.6);
  Outline(cr, a, 4);
  cairo_new_path(cr);
  Draw::Ellipse(cr, x - s * 0.25, cy - s * 0.28, s * 0.16, s * 0.09, -0.7);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.7));
  cairo_new_path(cr);
}

void CandyBackground::CandyCane(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 1.5);
  // The half circle starts exactly at the top of the stick and passes over the top to x + 0.6 s.
  cairo_arc(cr, x + s * 0.3, y - s * 1.5, s * 0.3, kPi, 2 * kPi);
  Draw::StrokeKeep(cr, Color::Hex(0xb01020), s * 0.26);
  Draw::StrokeKeep(cr, Color::Hex(0xffffff), s * 0.2);
  const double dash[2] = {s * 0.16, s * 0.16};
  cairo_set_dash(cr, dash, 2, 0);
  Draw::StrokeKeep(cr, Color::Hex(0xe0263a), s * 0.2);
  // Without this reset, later strokes on the same context would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

void CandyBackground::Backdrop(cairo_t* cr) const {
  // Candy land.
  Vertical(cr, 0, 0, W, H, {{0, 0xffe0f0}, {1, 0xffb6d8}});
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 9; ++i) {
      cairo_new_path(cr);
      // Odd rows move by 67, about half the pitch of 135, which staggers the dots.
      Draw::Circle(cr, i * 135 + (j % 2) * 67, j * 125, 18);
      Draw::FillKeep(cr, Color(1, 1, 1, 0.5));
    }
  }
  cairo_new_path(cr);
  Cloud(cr, 250, 420, 80, 0.8);
  Cloud(cr, 820, 760, 70, 0.7);
  Vignette(cr, Color::Hex(0xd04a8a), 0.18);
}

void CandyBackground::Bottom(cairo_t* cr) const {
  // Layer cake with icing drips.
  Rng rng(20498);
  Band(cr, kFloor, kBottomH - kFloor, Color::Hex(0x8a4a2a), Color::Hex(0x5a2a18), kBottomW);
  Band(cr, kFloor + 110, 40, Color::Hex(0xfff2f6), Color::Hex(0xffd0e0), kBottomW);
  Band(cr, kFloor + 240, 40, Color::Hex(0xfff2f6), Color::Hex(0xffd0e0), kBottomW);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kFloor - 16);
  cairo_line_to(cr, kBottomW, kFloor - 16);
  // The top edge ran to the right, so the drips are laid from right to left: a drip 45 wide, then
  // 45 of flat edge. The curve reaches three quarters of d, so a d of 80 hangs down 60.
  for (double x = kBottomW; x >= 0; x -= 90) {
    const double d = rng.Range(30, 80);
    cairo_line_to(cr, x, kFloor + 10);
    cairo_curve_to(cr, x - 10, kFloor + 10 + d, x - 40, kFloor + 10 + d, x - 45, kFloor + 10);
  }
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, kFloor - 16, 0, kFloor + 80, Color::Hex(0xffb0d0), Color::Hex(0xff7ab0));
  Outline(cr, Color::Hex(0xff7ab0), 4);
  cairo_new_path(cr);
  const Color sprinkle[4] = {Color::Hex(0xffe066), Color::Hex(0x5cc8ff), Color::Hex(0x7be07b), Color::Hex(0xffffff)};
  for (int i = 0; i < 50; ++i) {
    // A range of kPi covers every slant, since a sprinkle looks the same turned by half a circle.
    // The draws continue the sequence used for the drips, so changing the number of drips moves
    // the sprinkles too.
    const double x = rng.Range(0, kBottomW), y = rng.Range(kFloor - 10, kFloor + 20), a = rng.Range(0, kPi);
    cairo_move_to(cr, x - 8 * std::cos(a), y - 8 * std::sin(a));
    cairo_line_to(cr, x + 8 * std::cos(a), y + 8 * std::sin(a));
    Draw::StrokeKeep(cr, sprinkle[i % 4], 6);
    cairo_new_path(cr);
  }
}

void CandyBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Lollipop(cr, x, y, 70, Color::Hex(0xff4f7a), Color::Hex(0xfff4f8));
    CandyCane(cr, x + d * 100, y, 70);
  });
}

}  // namespace ContentGen
