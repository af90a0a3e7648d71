/*
 * Draws the meadow scene in three layers, sky with hills, ground and flowers, mostly by placing
 * shared shapes from far to near.
 */
#include "tools/contentgen/MeadowBackground.h"

#include "tools/contentgen/Draw.h"

namespace ContentGen {

void MeadowBackground::Backdrop(cairo_t* cr) const {
  // Meadow under a blue sky.
  Vertical(cr, 0, 0, W, H, {{0, 0x79c8ff}, {0.6, 0xd4f0ff}, {1, 0xeafaff}});
  Glow(cr, 860, 260, 360, Color::Hex(0xfff4b0), 0.85);
  cairo_new_path(cr);
  Draw::Circle(cr, 860, 260, 100);
  Draw::FillKeep(cr, Color::Hex(0xfff2a0));
  cairo_new_path(cr);
  Cloud(cr, 230, 330, 90);
  Cloud(cr, 640, 560, 70, 0.85);
  Cloud(cr, 150, 820, 60, 0.75);
  Cloud(cr, 900, 980, 80, 0.8);
  // The paler, higher ridge goes first so that the greener one overlaps it and looks nearer.
  Hills(cr, 1380, 70, H, Color::Hex(0xa8dc86), 11);
  Hills(cr, 1520, 60, H, Color::Hex(0x7ec85a), 12);
}

void MeadowBackground::Bottom(cairo_t* cr) const {
  GrassOverSoil(cr, 4102, Color::Hex(0xa86a3a), Color::Hex(0x5cc040), 18);
}

void MeadowBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  // Multiplying the offsets by d mirrors the group: 1 puts the flowers at x - 20, x + 60 and x +
  // 130, and -1 at x + 20, x - 60 and x - 130.
  BothSides([&](double x, double d) {
    Flower(cr, x - d * 20, y, 40, Color::Hex(0xff6f8a), 130);
    Flower(cr, x + d * 60, y, 34, Color::Hex(0xffd23a), 90);
    Flower(cr, x + d * 130, y, 30, Color::Hex(0xb98cff), 60);
  });
}

}  // namespace ContentGen
