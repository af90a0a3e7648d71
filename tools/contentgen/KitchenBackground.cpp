/*
 * Draws the kitchen scene in three separate layers: the wall behind, the table below and the jars
 * that stand beside it. Each method paints back to front on the context it is given, so the order
 * of its calls decides what covers what. Paths are cleared between shapes so that one fill does
 * not repaint the previous shape.
 */
#include "tools/contentgen/KitchenBackground.h"

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void KitchenBackground::Backdrop(cairo_t* cr) const {
  // Warm kitchen gingham.
  Rng rng(1);
  Vertical(cr, 0, 0, W, H, {{0, 0xfff6e4}, {1, 0xffe1b6}});
  // Gingham: where a band crosses another the colour deepens.
  for (int i = 0; i < 14; ++i) {
    // Bands and gaps are both 45 wide. Two layers of 0.12 alpha combine to about 0.23 where they
    // cross. These 14 bands end at x = 1205 and the 22 rows at y = 1915, so a larger scene needs
    // more.
    cairo_new_path(cr);
    cairo_rectangle(cr, i * 90.0 - 10, 0, 45, H);
    Draw::FillKeep(cr, Color::Hex(0xf59a5a).WithAlpha(0.12));
  }
  for (int i = 0; i < 22; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, i * 90.0 - 20, W, 45);
    Draw::FillKeep(cr, Color::Hex(0xf59a5a).WithAlpha(0.12));
  }
  cairo_new_path(cr);
  for (int i = 0; i < 12; ++i) {
    Draw::Heart(cr, rng.Range(60, W - 60), rng.Range(100, 1300), rng.Range(30, 55));
    Draw::FillKeep(cr, Color::Hex(0xffb07a).WithAlpha(0.25));
    cairo_new_path(cr);
  }
  Vignette(cr, Color::Hex(0xc07040), 0.2);
}

void KitchenBackground::Bottom(cairo_t* cr) const {
  // Wooden table.
  Rng rng(3);
  const Color wood = Color::Hex(0xc98a4b);
  FloorBody(cr, wood, kFloor - 10);
  for (int i = 0; i < 4; ++i) {
    const double y = kFloor + 20 + i * 80;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kBottomW, y);
    Draw::StrokeKeep(cr, wood.Darker(0.35), 4);
    cairo_new_path(cr);
    for (int k = 0; k < 5; ++k) {
      // With its offsets and bends, the grain stays between 6 and 72 below a seam, so it never
      // reaches the next one, 80 further down.
      const double gy = y + 15 + k * 12 + rng.Range(-3, 3);
      cairo_move_to(cr, rng.Range(0, 200), gy);
      cairo_curve_to(cr, 300, gy + rng.Range(-6, 6), 700, gy + rng.Range(-6, 6), rng.Range(850, kBottomW), gy);
    }
    Draw::StrokeKeep(cr, wood.Darker(0.2).WithAlpha(0.35), 2.5);
  }
  cairo_new_path(cr);
  // Drawn last so that this lighter edge covers the top of the table, which begins at kFloor - 10.
  Band(cr, kFloor - 14, 14, wood.Lighter(0.45), wood.Lighter(0.2), kBottomW);
}

void KitchenBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  // Jam jars.
  BothSides([&](double x, double) {
    cairo_new_path(cr);
    Draw::RoundRect(cr, x - 55, y - 150, 110, 150, 22);
    Draw::FillBall(cr, x, y - 80, 90, Color::Hex(0xe0405a), 0.3, 0.3);
    Outline(cr, Color::Hex(0xe0405a));
    cairo_new_path(cr);
    // The lid overlaps the jar's body by 6 and overhangs it by 7 on each side, so it must be
    // painted after the body.
    Draw::RoundRect(cr, x - 62, y - 178, 124, 34, 10);
    Draw::FillBall(cr, x, y - 160, 60, Color::Hex(0xfff0e0), 0.3, 0.2);
    Outline(cr, Color::Hex(0xe0c8b0));
    cairo_new_path(cr);
  });
}

}  // namespace ContentGen
