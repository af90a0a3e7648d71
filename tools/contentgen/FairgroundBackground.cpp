#include "tools/contentgen/FairgroundBackground.h"

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void FairgroundBackground::Backdrop(cairo_t* cr) const {
  // A sunny fairground: warm rays, bunting, confetti. The bunting hangs in the top band behind
  // the score row, above where the waiting fruit hangs on every screen shape: the backdrop is
  // stretched over the field, so its flags must end above kBuntingBottom even on the tallest.
  Vertical(cr, 0, 0, W, H, {{0, 0xffe08a}, {1, 0xffb85a}});
  Rays(cr, W / 2, H * 0.42, 20, 2000, Color::Hex(0xfff6d0), 0.35);
  Rng rng(1234);
  constexpr double kRope = 26, kSag = 56, kFlag = 62;
  static_assert(kRope + kSag + kFlag <= kBuntingBottom);
  cairo_new_path(cr);
  cairo_move_to(cr, -20, kRope);
  // A cubic whose control points sit 4/3 of the sag below the ends hangs by the sag at its middle.
  cairo_curve_to(cr, 300, kRope + kSag * 4 / 3, 780, kRope + kSag * 4 / 3, W + 20, kRope);
  Draw::StrokeKeep(cr, Color::Hex(0x8a4a2a), 5);
  cairo_new_path(cr);
  const Color flags[4] = {Color::Hex(0xff4f5a), Color::Hex(0x3f8cff), Color::Hex(0x3cc46a), Color::Hex(0xffd23a)};
  constexpr int kFlags = 13;
  for (int i = 0; i < kFlags; ++i) {
    const double t = (i + 0.5) / kFlags, x = -20 + (W + 40) * t;
    const double yy = kRope + kSag * 4 * t * (1 - t);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 30, yy);
    cairo_line_to(cr, x + 30, yy);
    cairo_line_to(cr, x, yy + kFlag);
    cairo_close_path(cr);
    Draw::FillKeep(cr, flags[i % 4]);
    Outline(cr, flags[i % 4], 4);
  }
  cairo_new_path(cr);
  for (int i = 0; i < 60; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.Range(0, W), rng.Range(640, 1600));
    cairo_rotate(cr, rng.Range(0, kPi));
    cairo_rectangle(cr, -8, -4, 16, 8);
    cairo_restore(cr);
    Draw::FillKeep(cr, Color::Hsv(rng.Range(0, 360), 0.6, 1).WithAlpha(0.7));
    cairo_new_path(cr);
  }
  Vignette(cr, Color::Hex(0xc06020), 0.25);
}

void FairgroundBackground::Bottom(cairo_t* cr) const {
  // A circus stage: striped front and a gold rim.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kFloor, kBottomW, kBottomH - kFloor);
  Draw::FillKeep(cr, Color::Hex(0xfff6ee));
  cairo_new_path(cr);
  for (int i = 0; i < 12; ++i) {
    cairo_rectangle(cr, i * 90, kFloor, 45, kBottomH - kFloor);
  }
  Draw::FillKeep(cr, Color::Hex(0xe8303a));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kFloor, kBottomW, kBottomH - kFloor);
  Draw::FillLinear(cr, 0, kFloor, 0, kBottomH, Color(1, 1, 1, 0.15), Color(0.3, 0, 0.1, 0.35));
  cairo_new_path(cr);
  Band(cr, kFloor - 20, 36, Color::Hex(0xffe27a), Color::Hex(0xd89a1a), kBottomW);
  for (int i = 0; i < 18; ++i) {
    cairo_new_path(cr);
    Draw::Circle(cr, 30 + i * 60, kFloor - 2, 7);
    Draw::FillKeep(cr, Color::Hex(0xfff8d0));
    Glow(cr, 30 + i * 60, kFloor - 2, 20, Color::Hex(0xfff0a0), 0.5);
  }
  cairo_new_path(cr);
}

}  // namespace ContentGen
