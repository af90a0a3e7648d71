/*
 * Draws the parts of a face, mirrored about x = 0 in the current cairo coordinates: a pair of
 * eyes, a pair of blush spots and a mouth. The three painters are independent, and the caller
 * places each by height, size and, for the pairs, spacing. Each one clears the current path first
 * and leaves it empty, so a body outline that is still needed must be used before or rebuilt
 * after.
 */
#include "tools/contentgen/FacePainter.h"

#include <cmath>

#include "tools/contentgen/Draw.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Strokes grow with the feature but never get thinner than 1.8 px: a size of 0.2 gives 0.044 at px
// = 0.01, while at px = 0.05 the floor of 0.09 wins.
double Line(double px, double size) { return std::fmax(1.8 * px, size * 0.22); }
}  // namespace

void FacePainter::DrawEyes(cairo_t* cr, double px, Eyes kind, double y, double spacing, double size, const Color& ink) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = side * spacing / 2;
    cairo_new_path(cr);
    // For a wink only the eye at positive x becomes a closed arc; the other keeps Wink and is
    // drawn like Dot.
    const Eyes k = (kind == Eyes::Wink && side > 0) ? Eyes::Happy : kind;
    switch (k) {
      case Eyes::Dot:
      case Eyes::Shiny:
      case Eyes::Wink: {
        Draw::Ellipse(cr, x, y, size * 0.38, size * 0.5);
        Draw::FillKeep(cr, ink);
        cairo_new_path(cr);
        // Glints.
        Draw::Circle(cr, x - size * 0.12, y - size * 0.2, size * (k == Eyes::Shiny ? 0.17 : 0.14));
        Draw::FillKeep(cr, Color(1, 1, 1, 0.95));
        cairo_new_path(cr);
        if (k == Eyes::Shiny) {
          Draw::Circle(cr, x + size * 0.12, y + size * 0.18, size * 0.08);
          Draw::FillKeep(cr, Color(1, 1, 1, 0.8));
          cairo_new_path(cr);
        }
        break;
      }
      case Eyes::Happy:
        // With y pointing down, 198 to 342 degrees passes over the top and gives an upward arch.
        // Sleepy uses 27 to 153 degrees, which hangs down instead.
        cairo_arc(cr, x, y + size * 0.15, size * 0.35, kPi * 1.1, kPi * 1.9);
        Draw::StrokeKeep(cr, ink, Line(px, size));
        break;
      case Eyes::Sleepy:
        cairo_arc(cr, x, y - size * 0.1, size * 0.35, kPi * 0.15, kPi * 0.85);
        Draw::StrokeKeep(cr, ink, Line(px, size));
        break;
    }
    cairo_new_path(cr);
  }
}

void FacePainter::DrawBlush(cairo_t* cr, double y, double spacing, double size, const Color& c) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    Draw::Ellipse(cr, side * spacing / 2, y, size, size * 0.6);
    // The gradient is round while the spot is only 0.6 as high. It fades out fully at the left and
    // right ends, but still has 70% of its alpha at the top and bottom edges.
    cairo_pattern_t* p = cairo_pattern_create_radial(side * spacing / 2, y, 0, side * spacing / 2, y, size);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void FacePainter::DrawMouth(cairo_t* cr, double px, Mouth kind, double y, double size, const Color& ink) {
  cairo_new_path(cr);
  const double w = Line(px, size * 0.6);
  switch (kind) {
    case Mouth::Smile:
      // The centre is raised by 0.3 of the size, so the lowest point of the smile lies 0.2 of the
      // size below y.
      cairo_arc(cr, 0, y - size * 0.3, size * 0.5, kPi * 0.2, kPi * 0.8);
      Draw::StrokeKeep(cr, ink, w);
      break;
    case Mouth::Cat:
      cairo_arc(cr, -size * 0.25, y, size * 0.25, 0, kPi);
      // Keeps cairo from joining the end of the left half circle to the start of the right one
      // with a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, size * 0.25, y, size * 0.25, 0, kPi);
      Draw::StrokeKeep(cr, ink, w);
      break;
    case Mouth::Open: {
      cairo_move_to(cr, -size * 0.4, y - size * 0.1);
      cairo_curve_to(cr, -size * 0.35, y + size * 0.55, size * 0.35, y + size * 0.55, size * 0.4, y - size * 0.1);
      cairo_close_path(cr);
      Draw::FillKeep(cr, Color::Hex(0x7a1f2e));
      cairo_save(cr);
      // The tongue reaches 0.54 of the size below y but the mouth only about 0.39, so the clip has
      // to cut it off.
      cairo_clip_preserve(cr);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, y + size * 0.38, size * 0.25, size * 0.16);
      Draw::FillKeep(cr, Color::Hex(0xff7a8a));
      cairo_restore(cr);
      cairo_new_path(cr);
      // The tongue replaced the path, and cairo_restore doesn't bring it back. The outline is
      // built again with the same points and stroked last, over the tongue's edge.
      cairo_move_to(cr, -size * 0.4, y - size * 0.1);
      cairo_curve_to(cr, -size * 0.35, y + size * 0.55, size * 0.35, y + size * 0.55, size * 0.4, y - size * 0.1);
      cairo_close_path(cr);
      Draw::StrokeKeep(cr, ink, w * 0.8);
      break;
    }
    case Mouth::Small:
      cairo_arc(cr, 0, y - size * 0.12, size * 0.22, kPi * 0.2, kPi * 0.8);
      Draw::StrokeKeep(cr, ink, w);
      break;
    case Mouth::Beak:
      cairo_move_to(cr, -size * 0.3, y - size * 0.1);
      cairo_curve_to(cr, -size * 0.1, y - size * 0.25, size * 0.1, y - size * 0.25, size * 0.3, y - size * 0.1);
      cairo_curve_to(cr, size * 0.1, y + size * 0.35, -size * 0.1, y + size * 0.35, -size * 0.3, y - size * 0.1);
      cairo_close_path(cr);
      // The beak has its own orange and brown, so `ink` has no effect on it.
      Draw::FillBall(cr, 0, y, size * 0.35, Color::Hex(0xffa41c), 0.4, 0.3);
      Draw::StrokeKeep(cr, Color::Hex(0x9a4a06), w * 0.7);
      break;
  }
  cairo_new_path(cr);
}

}  // namespace ContentGen
