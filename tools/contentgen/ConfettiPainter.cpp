#include "tools/contentgen/ConfettiPainter.h"

#include "tools/contentgen/Color.h"
#include "tools/contentgen/Draw.h"

namespace ContentGen {

Canvas ConfettiPainter::Paint() {
  Canvas canvas(kSize, kSize);
  cairo_t* cr = canvas.Cr();
  // A strip about twice as long as it is wide, a little slanted, well inside the square so its
  // turned corners are never cut.
  cairo_translate(cr, kSize / 2.0, kSize / 2.0);
  cairo_rotate(cr, 0.18);
  constexpr double kLong = 44, kWide = 22;
  cairo_new_path(cr);
  Draw::RoundRect(cr, -kLong / 2, -kWide / 2, kLong, kWide, 3);
  Draw::FillKeep(cr, Color(1, 1, 1, 1));
  cairo_new_path(cr);
  // The crease: the far half a shade darker, so the tint shows two tones.
  Draw::RoundRect(cr, 0, -kWide / 2, kLong / 2, kWide, 3);
  Draw::FillKeep(cr, Color(0.78, 0.78, 0.8, 1));
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -kWide / 2);
  cairo_line_to(cr, 0, kWide / 2);
  Draw::StrokeKeep(cr, Color(0.62, 0.62, 0.66, 1), 1.5);
  cairo_new_path(cr);
  return canvas;
}

}  // namespace ContentGen
