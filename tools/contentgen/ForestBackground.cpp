/*
 * Paints a woodland scene: a green gradient, rays from above the top edge, three rows of
 * triangular firs and hills, with a grassy floor and mushrooms on both sides as separate pictures.
 * Later shapes cover earlier ones, so the drawing order sets the depth.
 */
#include "tools/contentgen/ForestBackground.h"

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void ForestBackground::Backdrop(cairo_t* cr) const {
  // Forest.
  Vertical(cr, 0, 0, W, H, {{0, 0xd6f2b8}, {0.7, 0x98d47a}, {1, 0x6ab458}});
  Rays(cr, 900, -100, 12, 2000, Color::Hex(0xfffbd0), 0.14, 1.6);
  for (int layer = 0; layer < 3; ++layer) {
    Rng trees(61 + layer);
    const Color c = Color::Hex(0x5aa84a).Darker(layer * 0.15);
    for (int i = 0; i < 8; ++i) {
      // Each tree keeps to its own slot of W / 8, and each layer shifts by a third of a slot so
      // the rows don't line up. The bases step down through 1250, 1390 and 1530.
      const double x = (i + trees.Range(0.1, 0.9) + layer * 0.33) * W / 8 - 40, base = 1250 + layer * 140;
      const double h = trees.Range(380, 560);
      cairo_new_path(cr);
      cairo_move_to(cr, x, base - h);
      cairo_line_to(cr, x + h * 0.28, base);
      cairo_line_to(cr, x - h * 0.28, base);
      cairo_close_path(cr);
      Draw::FillKeep(cr, c.WithAlpha(0.55 + layer * 0.15));
    }
  }
  cairo_new_path(cr);
  Hills(cr, 1560, 40, H, Color::Hex(0x4f9a3a), 63);
}

void ForestBackground::Bottom(cairo_t* cr) const {
  GrassOverSoil(cr, 24597, Color::Hex(0x7a5232), Color::Hex(0x4a9a38), 23);
}

void ForestBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Mushroom(cr, x, y, 90, Color::Hex(0xe0303a));
    Mushroom(cr, x + d * 100, y, 60, Color::Hex(0xff8a3a));
  });
}

}  // namespace ContentGen
