#pragma once
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Renders one fruit of one theme as a square sprite whose picture fills its inscribed circle.
// Sprites are drawn at about one pixel per canvas unit of their in-game size: the side is the
// fruit's base scale times kBaseUnits, so the watermelon is 512 px and the cherry 64 px.
class FruitPainter {
 public:
  // Canvas units across a fruit sprite shown at scale 1 (512 / 0.92).
  static constexpr double kBaseUnits = 556.5;
  static constexpr int kFruitCount = 11;

  // The fruit's base scale, the same table as the game's fruit sizes.
  static double BaseScale(int fruit);
  // Side of fruit `fruit`'s sprite in pixels at `scale` of the nominal size.
  static int PixelSize(int fruit, double scale = 1.0);
  static Canvas Paint(const ThemeStyle& style, int fruit, int side);
  // Draws the fruit into an existing context, centred at (x, y) with radius r.
  static void PaintAt(cairo_t* cr, const ThemeStyle& style, int fruit, double x, double y, double r);
};

}  // namespace ContentGen
