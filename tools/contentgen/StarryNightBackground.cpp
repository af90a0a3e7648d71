/*
 * Paints a night scene in three layers: sky with stars, moon and dark hills, a meadow dotted with
 * small lights, and glowing mushrooms at the sides. The hills come last in the backdrop, so they
 * cover whatever lies behind them.
 */
#include "tools/contentgen/StarryNightBackground.h"

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

void StarryNightBackground::Backdrop(cairo_t* cr) const {
  // Starry night.
  Vertical(cr, 0, 0, W, H, {{0, 0x141a45}, {0.6, 0x2e2a6e}, {1, 0x4a3a86}});
  Stars(cr, 303, 150, 0, 1500, Color::Hex(0xfff8d8));
  Glow(cr, 250, 320, 300, Color::Hex(0xfff2c0), 0.35);
  cairo_new_path(cr);
  Draw::Circle(cr, 250, 320, 110);
  Draw::Circle(cr, 300, 285, 100);
  // Points inside both circles count as crossed twice and stay unpainted. The rule is lasting
  // context state, so it is set back afterwards for later fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Draw::FillKeep(cr, Color::Hex(0xfff2c0));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  Hills(cr, 1450, 80, H, Color::Hex(0x2a2f66), 31);
  Hills(cr, 1560, 50, H, Color::Hex(0x222656), 32);
}

void StarryNightBackground::Bottom(cairo_t* cr) const {
  // Night meadow with fireflies.
  Rng rng(12300);
  const Color ground = Color::Hex(0x2a4a5a);
  FloorBody(cr, ground, kFloor + 10);
  GrassEdge(cr, kFloor - 4, kBottomW, Color::Hex(0x3a6a6a), 37);
  // Margins of 20 at the sides exceed the glow radius of 18, so no halo is cut there.
  for (int i = 0; i < 18; ++i)
    Glow(cr, rng.Range(20, kBottomW - 20), rng.Range(kFloor + 40, kBottomH - 30), 18, Color::Hex(0xfff28a), 0.8);
}

void StarryNightBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Mushroom(cr, x, y, 80, Color::Hex(0x6a8aff));
    Mushroom(cr, x + d * 90, y, 55, Color::Hex(0xb06aff));
    // Laid over both mushrooms, centred 90 above the foot of the larger one.
    Glow(cr, x, y - 90, 110, Color::Hex(0x8ab0ff), 0.35);
  });
}

}  // namespace ContentGen
