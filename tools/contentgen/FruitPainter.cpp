#include "tools/contentgen/FruitPainter.h"

#include <cmath>

namespace ContentGen {

namespace {
// Mirrors the game's fruit size table (a test keeps the two equal).
constexpr double kScales[FruitPainter::kFruitCount] = {0.115, 0.15, 0.2,  0.24, 0.28, 0.35,
                                                       0.44,  0.55, 0.67, 0.78, 0.92};
}  // namespace

double FruitPainter::BaseScale(int fruit) { return kScales[(fruit - 1) % kFruitCount]; }

int FruitPainter::PixelSize(int fruit, double scale) {
  return static_cast<int>(std::lround(BaseScale(fruit) * kBaseUnits * scale));
}

Canvas FruitPainter::Paint(const ThemeStyle& style, int fruit, int side) {
  Canvas canvas(side, side);
  PaintAt(canvas.Cr(), style, fruit, side / 2.0, side / 2.0, side / 2.0);
  return canvas;
}

void FruitPainter::PaintAt(cairo_t* cr, const ThemeStyle& style, int fruit, double x, double y, double r) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, r, r);
  // Nothing may leave the circle the fruit's collider covers.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_clip(cr);
  cairo_new_path(cr);
  style.Paint(cr, fruit, 1.0 / r);
  cairo_restore(cr);
}

}  // namespace ContentGen
